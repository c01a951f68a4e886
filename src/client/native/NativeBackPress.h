// Forwards the phone's back key to the shell ("quit"). Only the phone platform the shell
// serves uses it; on desktop the back key (Escape) stays the game's own, so this does nothing.
#pragma once

#include "platform/engine/Component.h"

namespace client {

class NativeBackPress : public platform::Component {
  public:
    // Whether the game runs on the phone platform the shell serves (a setting of the build).
    bool phonePlatform = false;
    void Update() override;
};

}  // namespace client
