/*
 * Builds the client's settings from an enciphered asset and from three JSON layers that are merged
 * in later. Load deciphers the asset and hands it to Set, which fills the basic fields and
 * subscribes to the centre's configuration event. Each layer's update call merges its data,
 * re-reads the typed fields through operator[] and then fires OnChange, so listeners see the new
 * values.
 */
#include "client/ClientConfig.h"

#include "client/ConfigCipher.h"
#include "client/VelGameCenter.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {

namespace {
foundation::Delegate<const json::JObject&> ServerListener(ClientConfig* config);
}

ClientConfig::~ClientConfig() {
    if (subscribed_ && VelGameCenter::Ins() != nullptr) {
        VelGameCenter::Ins()->OnConfigInited -= ServerListener(this);
    }
}

void ClientConfig::Load(std::string_view assetName) {
    json::JObject data;
    const auto asset = foundation::PrefsAccess::ReadTextAsset(assetName);
    // Whichever step fails, data stays empty and Set still runs, so the fields it reads fall back
    // to defaults instead of keeping older values.
    if (!asset) {
        platform::Log("ClientConfig: asset " + std::string(assetName) + " is missing");
    } else if (const auto key = ConfigCipher::LoadKey()) {
        const auto plain = ConfigCipher::Decipher(*asset, key->first, key->second);
        if (!plain) {
            platform::Log("ClientConfig: asset " + std::string(assetName) + " does not decipher");
        } else {
            data = json::JObject::OptParse(*plain);
            if (data.Count() == 0 && !plain->empty()) {
                platform::Log("ClientConfig: asset " + std::string(assetName) +
                              " is not a JSON object");
            }
        }
    }
    Set(data);
}

void ClientConfig::Set(const json::JObject& data) {
    Version = data["Version"].OptString();
    // Absent is kept apart from an empty string: without the key, Version holds no value.
    if (!data["Version"].IsValid()) Version.reset();
    VersionCode = data["VersionCode"].OptInt(0);
    TVMode = data["TVMode"].OptBool(false);
    Log = data["Log"].OptBool(false);
    ShowFPS = data["ShowFPS"].OptBool(false);
    VelGameAppID = data["VelGameAppID"].OptString();
    // Set may run again; subscribed_ keeps the listener from being added twice.
    if (!subscribed_ && VelGameCenter::Ins() != nullptr) {
        VelGameCenter::Ins()->OnConfigInited += ServerListener(this);
        subscribed_ = true;
    }
}

// ThirdConfig wins over ServerConfig, and that over NativeConfig: with Quick false in NativeConfig
// and true in ServerConfig, and no such key in ThirdConfig, the answer is true.
json::JToken ClientConfig::operator[](std::string_view name) const {
    json::JToken third = ThirdConfig[name];
    if (third.IsValid()) return third;
    json::JToken server = ServerConfig[name];
    if (server.IsValid()) return server;
    return NativeConfig[name];
}

void ClientConfig::MergeInto(json::JObject& layer, const json::JObject& config) {
    // An absent config changes no layer and no field, yet OnChange still fires below.
    if (!config.IsAbsent()) {
        layer.Merge(config);
        Update();
    }
    if (OnChange) OnChange();
}

void ClientConfig::UpdateNativeConfig(const json::JObject& config) {
    MergeInto(NativeConfig, config);
}
void ClientConfig::UpdateServerConfig(const json::JObject& config) {
    MergeInto(ServerConfig, config);
}
void ClientConfig::UpdateThirdConfig(const json::JObject& config) {
    MergeInto(ThirdConfig, config);
}

void ClientConfig::Update() {
    const auto& self = *this;
    // The field's current value is its own fallback, so a key missing from all three layers leaves
    // the field as it was.
    auto text = [&](std::string_view key, std::string& field) {
        field = self[key].OptString(field);
    };
    auto flag = [&](std::string_view key, bool& field) { field = self[key].OptBool(field); };
    text("TypeName", TypeName);
    flag("CanAutoLogin", CanAutoLogin);
    flag("SupportPay", SupportPay);
    flag("SupportQuit", SupportQuit);
    flag("SupportReview", SupportReview);
    flag("UseTarn", UseTarn);
    text("TarnAppID", TarnAppID);
    flag("IsShiboyun", IsShiboyun);
    flag("IsConnectSNS", IsConnectSNS);
    flag("SupportIAP", SupportIAP);
    flag("SupportFeedback", SupportFeedback);
    flag("SupportUserCenter", SupportUserCenter);
    flag("SupportCDKey", SupportCDKey);
    flag("SupportQRCode", SupportQRCode);
    flag("SupportShare", SupportShare);
    flag("SupportLeaderboard", SupportLeaderboard);
    flag("SupportSNS", SupportSNS);
    flag("SupportMoreGame", SupportMoreGame);
    flag("SupportScan", SupportScan);
    if (const VelGameCenter* center = VelGameCenter::Ins()) {
        if (center->CheckUpdateURL()) CheckUpdateURL = center->CheckUpdateURL();
        if (center->FeedBackURL()) FeedbackURL = center->FeedBackURL();
    }
    text("share_url", ShareURL);
    const json::JToken hide = self["AdHideTime"];
    // Unlike the other keys, this one does not keep its old value: a missing key or anything but
    // an array turns AdHideTime into a null array.
    AdHideTime = hide.IsArray() ? hide.AsArray() : json::JArray(nullptr);
    cd_Time = self["cd_Time"].OptFloat(cd_Time);
    cd_Time2 = self["cd_Time2"].OptFloat(cd_Time2);
    finADInterval = self["finADInterval"].OptInt(finADInterval);
    flag("Quick", Quick);
    flag("is_show_facebook", is_show_facebook);
}

// Writes out four of the fields that Set fills; values from the three layers are not included.
json::JObject ClientConfig::ToJson() const {
    json::JObject out;
    out.Add("TVMode", TVMode);
    out.Add("Log", Log);
    out.Add("ShowFPS", ShowFPS);
    out.Add("VelGameAppID", VelGameAppID);
    return out;
}

namespace {
foundation::Delegate<const json::JObject&> ServerListener(ClientConfig* config) {
    return foundation::Delegate<const json::JObject&>(config, &ClientConfig::UpdateServerConfig);
}
}  // namespace

}  // namespace client
