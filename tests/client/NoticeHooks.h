// The player notices of a test: each call goes to the hook the test sets, if any.
#pragma once

#include <functional>
#include <string>

#include "client/PlayerNotices.h"

namespace client::testing {

class NoticeHooks : public PlayerNotices {
  public:
    std::function<void(const std::string& text)> onTip;
    std::function<void()> onWait;
    std::function<void()> onHide;

    void ShowTip(const std::string& text) override {
        if (onTip) onTip(text);
    }
    void ShowWait() override {
        if (onWait) onWait();
    }
    void HideWait() override {
        if (onHide) onHide();
    }
};

}  // namespace client::testing
