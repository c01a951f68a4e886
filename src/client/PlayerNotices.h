// How the client tells the player something: the message banner and the waiting indicator.
// Both live in the game ring above the client, so the program (app/) hands the client an
// implementation for its engine; tests hand in a recorder.
#pragma once

#include <string>

namespace client {

class PlayerNotices {
  public:
    virtual ~PlayerNotices() = default;
    virtual void ShowTip(const std::string& text) = 0;
    virtual void ShowWait() = 0;
    virtual void HideWait() = 0;
};

}  // namespace client
