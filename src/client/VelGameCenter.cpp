/*
 * Fetches the server configuration and carries requests to the platform centre over HTTP. Init
 * stores the app identity, settles the address and ends in ApplyServerConfig, which keeps the
 * configuration and notifies listeners. Requests pass through RequestAPI, and ReadReply sorts each
 * answer into a transport error, a refusal or a result. The transfers belong to the centre and
 * advance only when polled, normally by a frame hook on the engine. Subscribe to OnConfigInited
 * before Init, because without an address it is raised inside that call.
 */
#include "client/VelGameCenter.h"

#include <cctype>
#include <utility>
#include <vector>

#include "client/ClientConfig.h"
#include "client/ClientContext.h"
#include "foundation/modules/EngineState.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/web/ContentCoding.h"

namespace client {

namespace {

// The live engine's centres, newest last: the newest is Ins(), and one going away hands that
// role back to the one before it, whatever order they end in.
struct LiveCentres {
    // Borrowed pointers: the constructor adds the centre and the destructor takes it out, so none
    // outlives its object.
    std::vector<VelGameCenter*> live;
};

// "Order.GetList" -> "order/getlist".
std::string RequestPath(const std::string& api) {
    // The cast to unsigned char is needed because std::tolower is undefined for the negative
    // values a signed char can hold.
    std::string path = api;
    for (char& c : path)
        c = c == '.' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

// A missing file quietly gives an empty object, so Init still notifies its listeners when nothing
// is packaged.
json::JObject PackagedServerConfig() {
    const auto text = foundation::PrefsAccess::ReadTextAsset("ServerConfig");
    if (!text) return json::JObject();
    json::JObject server = json::JObject::OptParse(*text);
    if (server.Count() == 0 && !text->empty())
        platform::Log("VelGameCenter: packaged ServerConfig is not a JSON object; ignored");
    return server;
}

}  // namespace

VelGameCenter::VelGameCenter() {
    if (LiveCentres* centres = foundation::EngineState<LiveCentres>::Get()) {
        centres->live.push_back(this);
    }
}

// The frame hook captures this and uses web_, so it must be gone before the members are destroyed.
// A pollHook_ of 0 means none was added.
VelGameCenter::~VelGameCenter() {
    // Only the engine the hook was added to may be asked to remove it.
    if (pollHook_ != 0 && platform::Engine::Current() == pollEngine_)
        pollEngine_->RemoveFrameHook(pollHook_);
    if (LiveCentres* centres = foundation::EngineState<LiveCentres>::Find()) {
        std::erase(centres->live, this);
    }
}

VelGameCenter* VelGameCenter::Ins() {
    const LiveCentres* centres = foundation::EngineState<LiveCentres>::Find();
    return centres == nullptr || centres->live.empty() ? nullptr : centres->live.back();
}

// Read at the time of the call: parameters built before SetAccount carry the earlier uid, which is
// empty at first.
json::JObject VelGameCenter::IdentityParams() const {
    return json::JObject{
        {"appId", appId_}, {"pkgType", pkgType_}, {"udid", deviceId_}, {"uid", userId_}};
}

platform::WebClient& VelGameCenter::Web() {
    // The hook is added only together with web_, so the first call should come while an engine
    // runs; later calls do not add it.
    if (!web_) {
        web_ = platform::WebClient::Create([](const std::string& line) { platform::Log(line); });
        if (platform::Engine* engine = platform::Engine::Current()) {
            pollEngine_ = engine;
            pollHook_ =
                engine->AddFrameHook(platform::FramePhase::Update, [this] { web_->Poll(); });
        }
    }
    return *web_;
}

void VelGameCenter::RequestAPI(const std::string& api, const json::JObject& params,
                               ApiCallback callback) {
    if (serverUrl_.empty()) {
        platform::Log("VelGameCenter: no platform centre address; " + api + " not sent");
        // Still an answer on the main loop, as every other one.
        auto run = [callback = std::move(callback), alive = std::weak_ptr<bool>(alive_)] {
            if (callback && !alive.expired())
                callback("no platform centre address", "", json::JToken());
        };
        // Posting delivers the answer after RequestAPI has returned, and the weak pointer drops it
        // if the centre is destroyed in between. Without an engine there is no loop to post to, so
        // the callback runs before this call returns.
        if (platform::Engine* engine = platform::Engine::Current()) {
            engine->Post(std::move(run));
        } else {
            run();
        }
        return;
    }
    // A slash is added only when missing: an address ending in "/v1" and "Order.GetList" give
    // "/v1/order/getlist". The empty address has already returned, which back() relies on.
    std::string url = serverUrl_;
    if (url.back() != '/') url += '/';
    url += RequestPath(api);
    platform::HttpRequestOptions options;
    // Must agree with DeflateContent below, since the receiver decodes the body by this header.
    options.headers = {"Content-Encoding: deflate"};
    options.timeoutSeconds = requestTimeout_;
    const std::string body = json::JObject{{"P", params}}.ToString();
    // The transfers die with the centre, so an answer never reaches a caller after it.
    Web().Post(
        url, platform::DeflateContent(body), "application/json",
        [api, callback = std::move(callback)](const platform::HttpResponse& response) {
            if (!callback) return;
            const ApiReply reply = ReadReply(api, response);
            callback(reply.netErr, reply.err, reply.ret);
        },
        options);
}

// The checks run from the outside in: transfer, HTTP status, JSON, refusal, result. The first
// failure decides, so at most one of netErr and err is set, and ret is filled only when both are
// empty.
VelGameCenter::ApiReply VelGameCenter::ReadReply(const std::string& api,
                                                 const platform::HttpResponse& response) {
    ApiReply out;
    if (!response.transferred) {
        out.netErr = response.error;
    } else if (!response.Ok()) {
        out.netErr = "HTTP status " + std::to_string(response.status);
    }
    // The absent object serves as the parse fallback to tell a bad body from a valid "{}", which
    // passes as a success without a result.
    json::JObject reply(nullptr);
    if (out.netErr.empty()) {
        reply = json::JObject::OptParse(response.BodyText(), json::JObject(nullptr));
        if (reply.IsAbsent()) out.netErr = "the platform centre's reply is not JSON";
    }
    if (!out.netErr.empty()) {
        // Never the body: it may carry account data.
        platform::Log("VelGameCenter: " + api + " failed: " + out.netErr);
        return out;
    }
    out.err = reply["E"].OptString();
    if (!out.err.empty()) {
        platform::Log("VelGameCenter: " + api + " refused by the platform centre");
        return out;
    }
    out.ret = reply["R"];
    return out;
}

void VelGameCenter::Init(const json::JObject& config) {
    appId_ = config["AppID"].OptString();
    pkgType_ = config["PkgType"].OptString();
    deviceId_ = config["UDID"].OptString();
    pkgVersion_ = config["PkgVersion"].OptString();
    // An address given through SetServerURL wins, so it has to be set before Init.
    if (serverUrl_.empty()) {
        if (ClientContext* client = ClientContext::Live())
            serverUrl_ = client->GetConfig()["VelGameServer"].OptString();
    }
    if (serverUrl_.empty()) {
        platform::Log("VelGameCenter: no platform centre address; packaged server configuration");
        // The packaged file may supply an address here. Later requests use it, but this Init does
        // not go on to ask the centre.
        ApplyServerConfig(PackagedServerConfig());
        return;
    }
    json::JObject params = IdentityParams();
    params.Set("pkgVersion", pkgVersion_);
    RequestAPI("Client.GetConfig", params,
               [this](const std::string& netErr, const std::string& err, const json::JToken& ret) {
                   if (netErr.empty() && err.empty() && ret.IsObject()) {
                       ApplyServerConfig(ret.AsObject());
                       return;
                   }
                   // Switches the packaged file sets still apply when the centre cannot say.
                   platform::Log(
                       "VelGameCenter: no server configuration from the platform "
                       "centre; packaged server configuration");
                   ApplyServerConfig(PackagedServerConfig());
               });
}

// The fields are stored before OnConfigInited is raised, so listeners already read the new values.
// An address member that is missing or not a text keeps its earlier value, while serverConfig_ is
// replaced whole.
void VelGameCenter::ApplyServerConfig(const json::JObject& server) {
    // Only a packaged file may name the centre: a reply must not move it elsewhere.
    if (serverUrl_.empty() && server["VelGameServer"].IsString())
        serverUrl_ = server["VelGameServer"].AsString();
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
