// The servers' replies not read by the client-answers target: the platform centre's (its
// envelope with "E" and "R", the server configuration and the pay results it carries) and the
// advert service's (its envelope with "code", "data" and "msg", the advert record, the reward
// and the hours an advert hides). Whatever the text and the status, the readers must not
// crash; a record lacking a member raises, which the callers turn into a failure.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzEngine.h"
#include "client/VelGameCenter.h"
#include "client/ads/AdPlacement.h"
#include "client/ads/TarnAds.h"
#include "client/services/IAPModule.h"
#include "json/JToken.h"
#include "platform/web/HttpTypes.h"

namespace {

platform::HttpResponse Reply(const std::string& body, int status) {
    platform::HttpResponse reply;
    reply.transferred = true;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body.assign(body.begin(), body.end());
    return reply;
}

// As the centre's callers read its result: a configuration object or a list of pay results.
void ReadCentreResult(const json::JToken& ret) {
    if (ret.IsObject()) {
        const json::JObject server = ret.AsObject();
        (void)server["VelGameServer"].OptString();
        (void)server["CheckUpdateURL"].OptString();
        (void)server["FeedBackURL"].OptString();
    }
    if (!ret.IsArray()) return;
    for (int i = 0; i < ret.Count(); ++i) {
        for (bool offline : {false, true}) {
            try {
                (void)client::VelGamePayOrder::FromJson(ret[i], offline);
            } catch (const std::exception&) {
            }
        }
    }
}

// As the advert service's callers read its data: the advert, the reward and the hidden hours.
void ReadAdvertData(const json::JToken& data) {
    try {
        (void)client::TarnAdInfo::From(data, "/nonexistent");
    } catch (const std::exception&) {
    }
    try {
        (void)data["reward"].AsBool();
    } catch (const std::exception&) {
    }
    try {
        (void)client::AdShowTime::From(data);
    } catch (const std::exception&) {
    }
    for (int32_t day : {0, 3, 6}) {
        for (int32_t hour : {0, 12, 23}) {
            try {
                (void)client::IsShowAt(data, day, hour);
            } catch (const std::exception&) {
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzEngine scene;
    scene.log.Clear();
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (int status : {200, 500}) {
        const platform::HttpResponse reply = Reply(body, status);
        const client::VelGameCenter::ApiReply centre =
            client::VelGameCenter::ReadReply("Client.GetConfig", reply);
        if (centre.netErr.empty() && centre.err.empty()) ReadCentreResult(centre.ret);
        const client::TarnAds::Reply advert = client::TarnAds::ReadReply("/api/Adv/get_adv", reply);
        if (advert.ok) ReadAdvertData(advert.data);
    }
    // The hidden hours come in the client's configuration, not wrapped in an envelope.
    ReadAdvertData(json::JToken::OptParse(body, json::JToken()));
    return 0;
}
