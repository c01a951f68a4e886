#include "client/VelGameCenter.h"

#include <utility>

#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/primitives/Deflate.h"

#include <cctype>

namespace client {

namespace {
VelGameCenter* current = nullptr;
}

VelGameCenter::VelGameCenter() : previous_(current) {
    current = this;
}

VelGameCenter::~VelGameCenter() {
    if (pollHook_ != 0) {
        if (platform::Engine* engine = platform::Engine::Current())
            engine->RemoveFrameHook(pollHook_);
    }
    if (current == this) current = previous_;
}

json::JObject VelGameCenter::IdentityParams() const {
    return json::JObject{
        {"appId", appId_}, {"pkgType", pkgType_}, {"udid", deviceId_}, {"uid", userId_}};
}

void VelGameCenter::RequestAPI(const std::string& api, const json::JObject& params,
                               ApiCallback callback) {
    platform::Engine* engine = platform::Engine::Current();
    auto answer = [engine, alive = std::weak_ptr<bool>(alive_)](ApiCallback cb, bool netErr,
                                                                std::string err, json::JToken ret) {
        auto run = [cb = std::move(cb), netErr, err = std::move(err), ret = std::move(ret), alive] {
            if (cb && !alive.expired()) cb(netErr, err, ret);
        };
        if (engine != nullptr) {
            engine->Post(std::move(run));
        } else {
            run();
        }
    };
    if (serverUrl_.empty()) {
        platform::Log("VelGameCenter: no platform centre address; " + api + " not sent");
        answer(std::move(callback), true, "no platform centre address", json::JToken());
        return;
    }
    if (!web_) {
        web_ = platform::WebClient::Create([](const std::string& line) { platform::Log(line); });
        if (engine != nullptr) {
            pollHook_ =
                engine->AddFrameHook(platform::FramePhase::Update, [this] { web_->Poll(); });
        }
    }
    std::string path = api;
    for (char& c : path)
        c = c == '.' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string url = serverUrl_;
    if (!url.empty() && url.back() != '/') url += '/';
    url += path;
    const std::string body = json::JObject{{"P", params}}.ToString();
    platform::HttpRequestOptions options;
    options.headers = {"Content-Encoding: deflate"};
    web_->Post(
        url, platform::DeflateRaw(body), "application/json",
        [api, callback = std::move(callback)](const platform::HttpResponse& response) {
            if (!response.Ok()) {
                // Never the body: it may carry account data.
                platform::Log("VelGameCenter: " + api + " failed: " +
                              (response.transferred ? "status " + std::to_string(response.status)
                                                    : response.error));
                if (callback) callback(true, "", json::JToken());
                return;
            }
            const json::JObject reply =
                json::JObject::OptParse(response.BodyText(), json::JObject(nullptr));
            if (reply.IsAbsent()) {
                platform::Log("VelGameCenter: " + api + " answered no JSON object");
                if (callback) callback(true, "", json::JToken());
                return;
            }
            if (callback) callback(false, reply["E"].OptString(), reply["R"]);
        },
        options);
}

VelGameCenter* VelGameCenter::Ins() {
    return current;
}

void VelGameCenter::Init(const json::JObject& config) {
    appId_ = config["AppID"].OptString();
    pkgType_ = config["PkgType"].OptString();
    deviceId_ = config["UDID"].OptString();
    pkgVersion_ = config["PkgVersion"].OptString();
    // The centre's own server is not part of this build: the configuration it would send
    // comes from a packaged file, so switches can still be set without code.
    json::JObject server;
    if (const auto text = foundation::PrefsAccess::ReadTextAsset("ServerConfig")) {
        server = json::JObject::OptParse(*text);
    } else {
        platform::Log("VelGameCenter: no platform centre address; server configuration is empty");
    }
    if (server["VelGameServer"].IsString()) serverUrl_ = server["VelGameServer"].AsString();
    if (server["CheckUpdateURL"].IsString()) checkUpdateUrl_ = server["CheckUpdateURL"].AsString();
    if (server["FeedBackURL"].IsString()) feedbackUrl_ = server["FeedBackURL"].AsString();
    serverConfig_ = server;
    OnConfigInited(server);
}

void VelGameCenter::SetAccount(std::string uid, std::string name) {
    userId_ = std::move(uid);
    userName_ = std::move(name);
}

}  // namespace client
