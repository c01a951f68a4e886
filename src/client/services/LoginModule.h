// Start-up of login: the shell's login data and the logout event. The maker's account
// service is not part of this build; with UseTarn set the module says so and goes on.
#pragma once

#include "client/BaseModule.h"
#include "json/JToken.h"

namespace client {

class LoginModule : public BaseModule {
  public:
    ~LoginModule() override;
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override;

    // The shell's "LoginData" from its init answer, absent when it sent none.
    json::JObject LoginData = nullptr;

  private:
    void OnLogout(const json::JObject& data);
    bool listening_ = false;
};

}  // namespace client
