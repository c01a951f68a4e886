// The player's account: the shell's own login, or the maker's account service (TRPassLogin)
// when UseTarn is set or an earlier run stored one of its user names; that service logs in
// automatically at start-up and signs in through its account screen (TRPassUI).
#pragma once

#include <functional>

#include "client/BaseModule.h"
#include "client/ClientContext.h"
#include "json/JToken.h"

namespace client {

class LoginModule : public BaseModule {
  public:
    explicit LoginModule(ClientContext& client) : client_(client) {}
    ~LoginModule() override;
    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override;

    // The result of the last login: the shell's init answer, then the automatic login.
    json::JObject LoginData = nullptr;

    void Login(bool isAuto, std::function<void(const json::JObject&)> cb);
    void Logout();
    void OpenUserCenter();
    void DoLogout(const json::JObject&) {}

  private:
    ClientContext& client_;
    bool listening_ = false;
};

}  // namespace client
