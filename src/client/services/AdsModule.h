// The game's entry to adverts. In this build only its start-up part exists: it asks the shell
// to initialise adverts. Placement calls go to Client::Native directly.
#pragma once

#include "client/BaseModule.h"

namespace client {

class AdsModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override;
    void Ready() override;
    void Destroy() override {}
};

}  // namespace client
