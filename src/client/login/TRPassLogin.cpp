/*
 * Talks to the account service and keeps the account of the running engine. The login and
 * registration calls build a form and go through AccountRequest and Post; RequestCallback then
 * reads the reply, stores the credentials and ids, and the caller's callback gets LoginResult or a
 * null object. BindCard uses Post directly and answers with a bool. Every accessor works on the
 * one Account in the engine's state, so AppID must be set before a request is built. The rest
 * builds page addresses and opens the user centre.
 */
#include "client/login/TRPassLogin.h"

#include <algorithm>
#include <cctype>

#include "client/ClientConfig.h"
#include "client/ClientContext.h"
#include "client/ClientTexts.h"
#include "client/login/QRCodeDialog.h"
#include "client/login/TRPassChecks.h"
#include "client/native/NativeModule.h"
#include "foundation/modules/EngineState.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/SecretPrefs.h"
#include "platform/engine/Log.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/WebClient.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"

namespace client {

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

// The state behind the public accessors. They return references into it, so assigning to Token()
// or AppID() changes this struct directly.
struct Account {
    std::string AppID;
    std::string OpenID;
    std::string Token;
    bool isBindCard = false;
    double RequestTimeout = 20;
};

Account& CurrentAccount() {
    return foundation::EngineState<Account>::Require("TRPassLogin");
}

// Without a live client the answer is an empty string, which the callers treat like a setting that
// was not filled in.
std::string Setting(const char* key) {
    ClientContext* client = ClientContext::Live();
    return client != nullptr ? client->GetConfig()[key].OptString() : std::string();
}

std::string DeviceId() {
    ClientContext* client = ClientContext::Live();
    NativeModule* native = client != nullptr ? client->GetNative() : nullptr;
    return native != nullptr ? native->GetDeviceID() : std::string();
}

void Debug(const std::string& line) {
    ClientContext* client = ClientContext::Live();
    if (client != nullptr && client->GetConfig().Log) platform::Log(line);
}

std::string Base() {
    // The paths appended to this begin with "/", so trailing slashes are cut: "host//" and
    // "/ucenter" become "host/ucenter". A setting made of slashes alone ends up empty, and Post
    // then refuses the request.
    std::string base = Setting("TRPassURL");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string TransferError(const platform::HttpResponse& response) {
    std::string lower = response.error;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Any error containing "time", in whatever case, becomes the one word "TimeOut"; "Connection
    // timed out" is an example. Other errors pass through unchanged, and BindCard shows the result
    // to the player.
    return lower.find("time") != std::string::npos ? std::string("TimeOut") : response.error;
}

// Posts the form; `answer(error, response)` runs once on the main loop.
void Post(const std::string& path, const Form& form,
          std::function<void(const std::string&, const platform::HttpResponse&)> answer) {
    const std::string base = Base();
    ClientContext* client = ClientContext::Live();
    // A refusal calls answer before Post returns, so whatever the callback relies on must be ready
    // before Post is called. Capturing by reference is enough, because refuse does not outlive
    // this call.
    auto refuse = [&answer](const std::string& why) {
        platform::Log("TRPassLogin: " + why + "; request not sent");
        answer(why, platform::HttpResponse());
    };
    if (base.empty() || client == nullptr) return refuse("no account service address");
    // The forms carry the password and the token: they never go out over a plain connection.
    if (!TRPassChecks::IsPrivateAddress(base)) {
        return refuse("the account service address is neither https:// nor this machine");
    }
    platform::HttpRequestOptions options;
    options.timeoutSeconds = TRPassLogin::RequestTimeout();
    client->Web().PostForm(
        base + path, form,
        [answer](const platform::HttpResponse& response) {
            // An empty error says that the transfer finished, nothing more. Whether the service
            // accepted the request is read from the body by RequestCallback and BindCard.
            answer(response.transferred ? std::string() : TransferError(response), response);
        },
        options);
}

Form AccountForm(const std::string& username, const std::string& password) {
    return {{"username", username},
            {"pwd", password},
            {"appid", TRPassLogin::AppID()},
            {"device", DeviceId()},
            {"version", TRPassLogin::TRPASS_VERSION}};
}

void AccountRequest(const char* operation, const std::string& path, const Form& form,
                    TRPassLogin::LoginCallback cb) {
    Debug(std::string("[TRPass] ") + operation + ": AppID=" + TRPassLogin::AppID() +
          " Device=" + DeviceId() + " Version=" + TRPassLogin::TRPASS_VERSION);
    Post(path, form, [cb](const std::string& error, const platform::HttpResponse& www) {
        // The reply is handled first, so the stored account is already up to date when cb runs.
        // That happens for an empty cb as well.
        const json::JObject result = TRPassLogin::RequestCallback(error, www);
        if (cb) cb(result);
    });
}

}  // namespace

std::string& TRPassLogin::AppID() {
    return CurrentAccount().AppID;
}
std::string& TRPassLogin::OpenID() {
    return CurrentAccount().OpenID;
}
std::string& TRPassLogin::Token() {
    return CurrentAccount().Token;
}
bool& TRPassLogin::isBindCard() {
    return CurrentAccount().isBindCard;
}
double& TRPassLogin::RequestTimeout() {
    return CurrentAccount().RequestTimeout;
}

std::string TRPassLogin::Username() {
    return foundation::EncryptedPrefs::GetString(TRPASS_USERNAME, "");
}
std::string TRPassLogin::Password() {
    return foundation::SecretPrefs::GetString(TRPASS_PASSWORD, "");
}
bool TRPassLogin::UserAgree() {
    return foundation::EncryptedPrefs::GetBool(TRPASS_USERAGREE, false);
}
void TRPassLogin::SetUsername(const std::string& value) {
    foundation::EncryptedPrefs::SetString(TRPASS_USERNAME, value);
}
void TRPassLogin::SetPassword(const std::string& value) {
    foundation::SecretPrefs::SetString(TRPASS_PASSWORD, value);
}
void TRPassLogin::SetUserAgree(bool value) {
    foundation::EncryptedPrefs::SetBool(TRPASS_USERAGREE, value);
}

// Reads the current state rather than a reply, so RequestCallback calls it after OpenID and Token
// are set.
json::JObject TRPassLogin::LoginResult() {
    return json::JObject{
        {"type", TRPASS_NAME}, {"appid", AppID()}, {"openid", OpenID()}, {"token", Token()}};
}

void TRPassLogin::AutoLogin(LoginCallback cb) {
    const std::string username = Username();
    const std::string password = Password();
    // Both saved values are needed. If one is missing, cb gets a null object at once and no
    // request is made.
    if (username.empty() || password.empty()) {
        if (cb) cb(json::JObject(nullptr));
        return;
    }
    Login(username, password, std::move(cb));
}

void TRPassLogin::Login(const std::string& username, const std::string& password,
                        LoginCallback cb) {
    // Unlike QuickLogin and Register, this shows no waiting indicator; a caller that wants one
    // shows it first, as TRPassUI::DoLogin does. AutoLogin therefore runs without one.
    AccountRequest("Login", "/ucenter/user/login_with_username", AccountForm(username, password),
                   std::move(cb));
}

void TRPassLogin::QuickLogin(LoginCallback cb) {
    // RequestCallback does not take the indicator down again, so hiding it falls to the caller's
    // callback. The same holds for Register.
    ClientTexts::Wait(true);
    AccountRequest("QuickLogin", "/ucenter/user/login_with_visitor",
                   {{"appid", AppID()}, {"device", DeviceId()}, {"version", TRPASS_VERSION}},
                   std::move(cb));
}

void TRPassLogin::Register(const std::string& username, const std::string& password,
                           LoginCallback cb) {
    ClientTexts::Wait(true);
    AccountRequest("Register", "/ucenter/user/register_with_username",
                   AccountForm(username, password), std::move(cb));
}

void TRPassLogin::BindCard(const std::string& cardName, const std::string& cardID,
                           std::function<void(bool)> cb) {
    ClientTexts::Wait(true);
    Debug("[TRPass] BindCard: AppID=" + AppID() + " Device=" + DeviceId() +
          " Version=" + TRPASS_VERSION);
    Post("/ucenter/user/bind_card",
         {{"cardname", cardName}, {"cardid", cardID}, {"token", Token()}},
         [cb](const std::string& error, const platform::HttpResponse& www) {
             // Here the answer hides the indicator itself, so a caller of BindCard must not count
             // on hiding it later.
             ClientTexts::Wait(false);
             // Cleared before the answer is examined, so a failed transfer leaves the account
             // unbound and cb gets false.
             isBindCard() = false;
             if (!error.empty()) {
                 Debug("[TRPass] BindCard Error: " + error);
                 ClientTexts::Tip(error);
             } else {
                 const json::JObject reply = json::JObject::OptParse(www.BodyText());
                 // A reply without a usable code counts as -1 and so as a refusal; 0 alone is
                 // success.
                 const int32_t code = reply["code"].OptInt(-1);
                 Debug("[TRPass] BindCard: " + std::to_string(code));
                 isBindCard() = code == 0;
                 if (!isBindCard()) ClientTexts::Tip(reply["msg"].OptString("实名认证失败"));
             }
             if (cb) cb(isBindCard());
         });
}

// Turns any answer into one of two results: the login result after a code of 0, or a null object
// after a tip to the player. Callers therefore need not show a message of their own for a null
// result.
json::JObject TRPassLogin::RequestCallback(const std::string& error,
                                           const platform::HttpResponse& www) {
    if (!error.empty()) {
        Debug("[TRPass] RequestCallback: " + error);
        ClientTexts::Tip(
            text::LocalizedUtil::T(text::LString::GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1));
        return json::JObject(nullptr);
    }
    const json::JObject reply = json::JObject::OptParse(www.BodyText());
    const int32_t code = reply["code"].OptInt(-1);
    Debug("[TRPass] OnLogin: " + std::to_string(code));
    if (code != 0) {
        const json::JToken msg = reply["msg"];
        // The service's own message is preferred; the localized text stands in when the reply has
        // no msg.
        ClientTexts::Tip(
            msg.IsValid()
                ? msg.OptString()
                : text::LocalizedUtil::T(text::LString::GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK));
        return json::JObject(nullptr);
    }
    // A data value that is missing or not an object is replaced by an empty one, so the reads
    // below fall back to their defaults.
    const json::JObject data =
        reply["data"].IsObject() ? reply["data"].AsObject() : json::JObject();
    // User name and password keep their saved values when the reply leaves them out. The open id
    // and token have no such fallback: without them in the reply they become empty, so values of
    // an earlier login do not linger.
    SetUsername(data["username"].OptString(Username()));
    SetPassword(data["password"].OptString(Password()));
    OpenID() = data["open_id"].OptString();
    Token() = data["token"].OptString();
    isBindCard() = data["id_card"].OptBool(false);
    return LoginResult();
}

std::string TRPassLogin::FindPassword() {
    return Base() + "/ucenter/user/reset_password.html";
}
std::string TRPassLogin::UserAgreement() {
    return Base() + "/ucenter/user/license.html";
}
std::string TRPassLogin::PrivacyPage() {
    return Base() + "/ucenter/user/privacy.html";
}

std::string TRPassLogin::UserCenterURL() {
    std::string host = Setting("TRPassWebURL");
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The empty result tells OpenUserCenter that no page is configured.
    if (host.empty()) return std::string();
    // An id or token that is not there yet is sent as JSON null rather than as an empty string.
    auto orNull = [](const std::string& text) {
        return text.empty() ? json::JToken(json::JNull()) : json::JToken(text);
    };
    const json::JObject data{{"appid", AppID()},           {"device", DeviceId()},
                             {"openid", orNull(OpenID())}, {"token", orNull(Token())},
                             {"username", Username()},     {"redirect", false}};
    return host + "/user/my.html?data=" + platform::PercentEncode(data.ToString());
}

void TRPassLogin::OpenUserCenter() {
    const std::string url = UserCenterURL();
    ClientContext* client = ClientContext::Live();
    if (url.empty()) {
        platform::Log("TRPassLogin: no user-centre page address; the user centre stays closed");
        return;
    }
    // Tested ahead of both ways of opening the page, because the QR code carries the same address
    // as the web view.
    if (!TRPassChecks::IsPrivateAddress(url)) {
        // The address carries the token and the user name.
        platform::Log(
            "TRPassLogin: the user-centre page address is neither https:// nor this machine; "
            "the user centre stays closed");
        return;
    }
    // TV mode is decided first, so the QR dialog does not depend on a native module being present.
    if (client != nullptr && client->GetConfig().TVMode) {
        // A TV has no browser to hand the page to: the player scans it with a phone.
        QRCodeDialog::Show(url);
    } else if (NativeModule* native = client != nullptr ? client->GetNative() : nullptr) {
        native->OpenNativeView(url);
    }
}

}  // namespace client
