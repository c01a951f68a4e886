// Start-up parts of the notification and word-filter modules.
#pragma once

#include <string>
#include <vector>

#include "client/BaseModule.h"
#include "json/JToken.h"

namespace client {

class NotificationModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}
    // Called on application pause and resume once the client is ready.
    void Register();
    void Clean();
};

class WordFilterModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override { cb(); }
    void Ready() override;
    void Destroy() override {}
    const std::vector<std::string>& Words() const { return words_; }

  private:
    std::vector<std::string> words_;
};

}  // namespace client
