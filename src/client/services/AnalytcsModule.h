// Start-up of analytics: tracking permission, the platform centre's identity and account.
#pragma once

#include "client/BaseModule.h"

namespace client {

class AnalytcsModule : public BaseModule {
  public:
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}
};

}  // namespace client
