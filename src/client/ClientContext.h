// What the client hands the modules it creates: its configuration, the platform centre, its
// web transfers and the other modules (each null until the client has made it, and again once
// the client has begun to tear its modules down). A module keeps the context it was made with
// and never looks for the client itself, so nothing under client/ but the client needs
// Client.h.
//
//   class NotificationModule : public BaseModule {
//     public:
//       explicit NotificationModule(ClientContext& client) : client_(client) {}
//       ...  if (NativeModule* native = client_.GetNative()) native->CleanNotification();
//   };
#pragma once

namespace platform {
class WebClient;
}

namespace client {

class ClientConfig;
class NativeModule;
class AdsModule;
class AnalytcsModule;
class LoginModule;
class IAPModule;
class VelGameCenter;

class ClientContext {
  public:
    // The live engine's client, or null. For the screens, components and handles of the
    // client's folders that the client does not make (an account screen, the back-key
    // forwarder, a stat event); the modules are handed their context instead.
    static ClientContext* Live();

    // Named apart from the client's fields of the design (Config, Native, ...), which these
    // read.
    virtual ClientConfig& GetConfig() = 0;
    virtual NativeModule* GetNative() = 0;
    virtual AdsModule* GetAds() = 0;
    virtual AnalytcsModule* GetAnalytcs() = 0;
    virtual LoginModule* GetLogin() = 0;
    virtual IAPModule* GetIAP() = 0;
    virtual VelGameCenter* Center() = 0;
    // The client's web transfers, made on first use and polled once per frame.
    virtual platform::WebClient& Web() = 0;

  protected:
    ~ClientContext() = default;
};

}  // namespace client
