// The maker's account service: user-name and visitor login, registration, legal-name
// registration, and the user-centre address. Its base address ("TRPassURL") and the
// web-page host ("TRPassWebURL") are settings of the configuration; without one the
// requests are not sent, say so in the log and answer none.
//
// It reaches the live client through ClientContext (the configuration, the device id, the web
// transfers). Credentials are kept only through EncryptedPrefs, the password through
// SecretPrefs (out of reach of the key every copy of the game ships with). Debug lines
// (configuration switch Log) never carry a password, token, identity data, user-centre address
// or reply body.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "json/JToken.h"
#include "platform/web/HttpTypes.h"

namespace client {

struct TRPassLogin {
    static constexpr const char* TRPASS_NAME = "tarn";
    static constexpr const char* TRPASS_VERSION = "1000000";
    static constexpr const char* TRPASS_USERNAME = "TRPass_Username";
    static constexpr const char* TRPASS_PASSWORD = "TRPass_Password";
    static constexpr const char* TRPASS_USERAGREE = "TRPass_UserAgree";
    static constexpr const char* LoginTip = "本游戏适合年满6周岁以上的用户使用，请合理控制游戏时间";

    // The design's static fields, kept per engine: a new engine starts with no account and
    // the default time-out. Each raises std::logic_error while no engine runs.
    static std::string& AppID();
    static std::string& OpenID();
    static std::string& Token();
    static bool& isBindCard();
    // Seconds before a request that has not answered fails with "TimeOut".
    static double& RequestTimeout();

    static std::string Username();
    static std::string Password();
    static bool UserAgree();
    static void SetUsername(const std::string& value);
    static void SetPassword(const std::string& value);
    static void SetUserAgree(bool value);

    using LoginCallback = std::function<void(const json::JObject& result)>;

    static void SetAppID(std::string appID) { AppID() = std::move(appID); }
    static void AutoLogin(LoginCallback cb);
    static void QuickLogin(LoginCallback cb);
    static void Login(const std::string& username, const std::string& password, LoginCallback cb);
    static void Register(const std::string& username, const std::string& password,
                         LoginCallback cb);
    static void BindCard(const std::string& cardName, const std::string& cardID,
                         std::function<void(bool)> cb);
    static std::string FindPassword();
    static std::string UserAgreement();
    static std::string PrivacyPage();
    // The user-centre page with the account as its "data" query value. The value is
    // percent-encoded, so a name or token holding "&", "#" or spaces cannot change the address.
    static std::string UserCenterURL();
    // Opens the user centre in the browser (the shell's web view on desktop); in TV mode shows
    // its address as a QR code.
    static void OpenUserCenter();

    // The common answer handler: the login result, or none (with the player told why).
    static json::JObject RequestCallback(const std::string& error,
                                         const platform::HttpResponse& www);
    static json::JObject LoginResult();
};

}  // namespace client
