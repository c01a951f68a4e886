/*
 * Carries the game's requests to the host shell and brings its answers back. An operation packs
 * its arguments and goes through Invoke, where getFunc turns a fixed name into a table id and then
 * into the shell's own operation name; the bridge class is looked up on the first such call.
 * Answers take the other way: the shell calls the Receiver that Init gave it, which passes them to
 * the delegate. Init therefore has to run before calls that expect a callback, since until then
 * the shell has no receiver to answer to.
 */
#include "client/native/NativeModule.h"

#include <algorithm>
#include <cstdlib>
#include <variant>

#include "client/ClientConfig.h"
#include "client/Defines.h"
#include "client/native/NativeFunctions.h"
#include "client/services/LoginModule.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Log.h"

namespace client {

using platform::shell::ShellArgs;
using platform::shell::ShellValue;

namespace {

constexpr std::string_view kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

// Handed to the shell; it outlives nothing of ours: the module detaches it when it goes.
class Receiver : public platform::shell::CallbackReceiver {
  public:
    // Holds the delegate without owning it, so the module must call Detach before the delegate is
    // destroyed.
    Receiver(NativeDelegate* target, std::string interfaceName)
        : target_(target), interface_(std::move(interfaceName)) {}
    void onCallback(int32_t id, const std::string& content) override {
        if (target_ != nullptr) target_->OnCallback(id, content);
    }
    void onEvent(const std::string& evt, const std::string& content) override {
        if (target_ != nullptr) target_->OnEvent(evt, content);
    }
    const std::string& InterfaceName() const override { return interface_; }
    void Detach() { target_ = nullptr; }

  private:
    NativeDelegate* target_;
    std::string interface_;
};

// An absent object is sent as "{}", so the shell gets an object's text even when the caller has
// nothing to say.
std::string Json(const json::JObject& object) {
    return object.IsAbsent() ? std::string("{}") : object.ToString();
}

// Picks the shell type by the value's own type; arrays travel as their JSON text. Whatever matches
// no case ends at strtod, which gives 0 for text that does not start with a number.
ShellValue EventValue(const json::JToken& value) {
    if (value.IsArray()) return platform::shell::ShellJsonArray{value.ToString()};
    if (value.IsString()) return value.AsString();
    if (value.IsBool()) return value.AsBool();
    // Only a number held as int32_t stays an integer. A larger one such as 3000000000 falls
    // through and is sent as a double.
    if (value.IsNumber() && std::holds_alternative<int32_t>(value.AsValue())) {
        return value.AsInt();
    }
    // From the value's text, as the shell builds it: a 32-bit 1.1 stays 1.1, not the wider
    // 1.100000023841858.
    return std::strtod(value.ToString().c_str(), nullptr);
}

}  // namespace

// An empty poster selects the delegate's default one, which queues answers on the engine's main
// loop.
NativeModule::NativeModule(platform::shell::ShellBridge& bridge, NativeDelegate::Poster poster,
                           std::function<std::string()> platformDeviceId, ClientContext* client)
    : bridge_(bridge),
      delegate_(poster ? std::make_unique<NativeDelegate>(std::move(poster))
                       : std::make_unique<NativeDelegate>()),
      platformDeviceId_(std::move(platformDeviceId)),
      client_(client) {}

// The shell shares ownership of the receiver and may keep it longer than this module lives.
// Detaching turns later calls into no-ops instead of uses of a destroyed delegate. receiver_ is
// null when Init never ran, and MakeReceiver creates nothing but Receiver, which makes the cast
// valid.
NativeModule::~NativeModule() {
    if (receiver_) static_cast<Receiver*>(receiver_.get())->Detach();
}

void NativeModule::GetJavaIns() {
    // nativeClass doubles as the "already looked up" mark, so the calls below run once per module.
    if (nativeClass) return;
    const std::string entry = bridge_.PackageName() + ".AppActivity";
    bridge_.CallStatic(entry, "loadAll", {});
    const std::string bridgeClass = bridge_.CallStatic(entry, "getV", {int32_t{2}}).Text();
    // Must be set before getFunc, which calls GetJavaIns again: the nested call returns at the
    // check above. Set any later, the two would call each other without end.
    nativeClass = bridgeClass;
    const std::string insName = getFunc("ins");
    const ShellValue instance = bridge_.CallStatic(bridgeClass, insName, {});
    if (const auto* object = instance.As<platform::shell::ShellObject>()) ins = *object;
}

// Fails in two places with different messages: a name missing from the local table, or an id for
// which the shell returns an empty name. The result is not cached, so each call asks the shell
// again.
std::string NativeModule::getFunc(const std::string& name) {
    const auto& table = funcIdMap();
    auto entry = table.find(name);
    // Checked before GetJavaIns, so an unknown name raises its error without reaching the shell.
    if (entry == table.end()) throw NativeError("NativeFunc " + name + " not found in dict");
    GetJavaIns();
    const std::string op = bridge_.CallStatic(*nativeClass, "getFunc", {entry->second}).Text();
    if (op.empty()) throw NativeError("NativeFunc " + name + " not found");
    return op;
}

ShellValue NativeModule::Invoke(const std::string& name, ShellArgs args) {
    // Has to come before the use of ins, because the first getFunc call is also what fills it.
    const std::string op = getFunc(name);
    return bridge_.Call(ins, op, args);
}

// GetJavaIns comes first because nativeClass is dereferenced below. The interface name is asked
// for once and kept in the receiver, which can then report it without another bridge call.
std::shared_ptr<platform::shell::CallbackReceiver> NativeModule::MakeReceiver() {
    GetJavaIns();
    const std::string iface = bridge_.CallStatic(*nativeClass, "getV", {int32_t{3}}).Text();
    return std::make_shared<Receiver>(delegate_.get(), iface);
}

// Runs in the thread that delivers the event, not through the poster, since OnEvent calls its
// listeners directly.
void NativeModule::OnConfigUpdate(const json::JObject& config) {
    if (client_ != nullptr) client_->GetConfig().UpdateThirdConfig(config);
}

// Returns before the module is ready: cb runs only when the shell answers "init", after the
// configuration and login data are stored, so code called from cb can read both. cb must hold a
// function, because it is called without a check.
void NativeModule::Init(std::function<void()> cb) {
    RegisterEvent(std::string(Defines::ConfigUpdateEvent),
                  NativeEventListener(this, &NativeModule::OnConfigUpdate));
    receiver_ = MakeReceiver();
    // Has to precede "init", whose answer comes back through this receiver.
    Invoke("setCallback", {receiver_});
    // The answer comes through the delegate, which goes with this module: `client_` is alive.
    const int32_t id =
        delegate_->WrapCallback([this, cb = std::move(cb)](const json::JObject& answer) {
            if (client_ != nullptr) {
                const json::JToken config = answer.IsAbsent() ? json::JToken() : answer["Config"];
                // Without a usable "Config" object the update still happens, with an empty object.
                client_->GetConfig().UpdateNativeConfig(config.IsObject() ? config.AsObject()
                                                                          : json::JObject());
                if (LoginModule* login = client_->GetLogin()) {
                    const json::JToken data =
                        answer.IsAbsent() ? json::JToken() : answer["LoginData"];
                    // Falls back to an absent object rather than an empty one, so "no login data"
                    // differs from login data without fields.
                    login->LoginData = data.IsObject() ? data.AsObject() : json::JObject(nullptr);
                }
            }
            cb();
        });
    Invoke("init", {id});
}

std::string NativeModule::GetChannelName() {
    return Invoke("getChannelName", {}).Text();
}
std::string NativeModule::GetPkgType() {
    return Invoke("getPkgType", {}).Text();
}

// Tries the sources in order: the value in memory, the stored preference, the shell, then
// platformDeviceId_. Whichever answers is kept, so later calls return the same identifier without
// asking the shell.
std::string NativeModule::GetDeviceID() {
    if (deviceID && !deviceID->empty()) return *deviceID;
    const std::string key(Defines::SettingUDID);
    if (auto stored = foundation::EncryptedPrefs::GetString(key); stored && !stored->empty()) {
        deviceID = *stored;
        return *deviceID;
    }
    std::string answer = Invoke("getDeviceID", {}).Text();
    // Spaces are removed before the test below, so "ab 12" becomes "ab12" and an answer of spaces
    // alone counts as empty.
    answer.erase(std::remove(answer.begin(), answer.end(), ' '), answer.end());
    if (answer.empty() || answer == kZeroIdentifier) {
        answer = platformDeviceId_ ? platformDeviceId_() : std::string();
    }
    // The result is kept even when it is empty. Both reads above skip empty values, so the next
    // call then asks the shell again.
    deviceID = answer;
    foundation::EncryptedPrefs::SetString(key, answer);
    return answer;
}

json::JObject NativeModule::GetDeviceInfo() {
    return json::JObject::OptParse(Invoke("getDeviceInfo", {}).Text());
}

// The shell gets the callback's id, not the callback. An empty cb is sent as -1 and leaves no
// entry in the delegate; the same holds for the other calls that take a callback.
void NativeModule::Login(const json::JObject& ext, NativeCallback cb) {
    Invoke("login", {Json(ext), delegate_->WrapCallback(std::move(cb))});
}
void NativeModule::Logout() {
    Invoke("logout", {});
}
void NativeModule::Order(const json::JObject& info, NativeCallback cb) {
    Invoke("order", {Json(info), delegate_->WrapCallback(std::move(cb))});
}
void NativeModule::UpdatePrice(const json::JObject& info) {
    Invoke("updatePrice", {Json(info)});
}
void NativeModule::OpenUserCenter() {
    Invoke("openUserCenter", {});
}
void NativeModule::Quit() {
    Invoke("quit", {});
}
void NativeModule::Home() {
    Invoke("home", {});
}

void NativeModule::ReportEvent(const std::string& actionId, const EventParameters* parameters) {
    // Without parameters the shell still gets a map, an empty one, rather than a missing argument.
    auto map = std::make_shared<platform::shell::ShellMap>();
    map->reserve(parameters ? parameters->size() : 0);
    if (parameters) {
        for (const auto& [key, value] : *parameters) map->emplace_back(key, EventValue(value));
    }
    Invoke("reportEvent", {actionId, map});
}

void NativeModule::OpenNativeView(const std::string& url) {
    Invoke("openWebView", {url});
}
void NativeModule::Review() {
    Invoke("review", {});
}
void NativeModule::MoreGame() {
    Invoke("moreGame", {});
}
void NativeModule::InitAds() {
    Invoke("initAds", {});
}
void NativeModule::UpdateAdsConfig(const json::JObject& info) {
    Invoke("updateAdsConfig", {Json(info)});
}
bool NativeModule::IsVideoAdsReady(const std::string& placement) {
    const ShellValue ready = Invoke("isVideoAdsReady", {placement});
    // An answer that is not a bool counts as "not ready".
    const bool* flag = ready.As<bool>();
    return flag != nullptr && *flag;
}
void NativeModule::ShowVideoAds(const std::string& placement, NativeCallback start,
                                NativeCallback finish) {
    // Wrapped in separate statements, start first: after id 4, start becomes 5 and finish 6. If
    // start is empty it is sent as -1 and finish becomes 5. Each id can be answered once,
    // independently of the other.
    const int32_t startId = delegate_->WrapCallback(std::move(start));
    const int32_t finishId = delegate_->WrapCallback(std::move(finish));
    Invoke("showVideoAds", {placement, startId, finishId});
}
void NativeModule::ShowInterAds(const std::string& placement, NativeCallback start,
                                NativeCallback finish) {
    const int32_t startId = delegate_->WrapCallback(std::move(start));
    const int32_t finishId = delegate_->WrapCallback(std::move(finish));
    Invoke("showInterAds", {placement, startId, finishId});
}
void NativeModule::ShowBannerAds(const std::string& placement, NativeCallback start,
                                 NativeCallback finish) {
    const int32_t startId = delegate_->WrapCallback(std::move(start));
    const int32_t finishId = delegate_->WrapCallback(std::move(finish));
    Invoke("showBannerAds", {placement, startId, finishId});
}
// Does not touch the delegate: callbacks given to ShowBannerAds stay registered until the shell
// answers their ids.
void NativeModule::HideBannerAds() {
    Invoke("hideBannerAds", {});
}
// info is forwarded as the text it already is, unlike UpdateAdsConfig, which serializes an object.
void NativeModule::ShowNativeAds(const std::string& placement, const std::string& info) {
    Invoke("showNativeAds", {placement, info});
}
void NativeModule::HideNativeAds() {
    Invoke("hideNativeAds", {});
}
void NativeModule::ShowFloatAds(const std::string& placement, const std::string& info) {
    Invoke("showFloatAds", {placement, info});
}
void NativeModule::HideFloatAds() {
    Invoke("hideFloatAds", {});
}
void NativeModule::ShowBoxAds(const std::string& placement, const std::string& info) {
    Invoke("showBoxAds", {placement, info});
}
void NativeModule::HideBoxAds() {
    Invoke("hideBoxAds", {});
}
void NativeModule::FetchAppLinkData(NativeCallback onDone) {
    Invoke("fetchAppLinkData", {delegate_->WrapCallback(std::move(onDone))});
}
void NativeModule::InitLeaderboard() {
    Invoke("initLeaderboard", {});
}
void NativeModule::ShowLeaderboard(const std::string& id) {
    Invoke("showLeaderboard", {id});
}
void NativeModule::ReportLeaderboard(const std::string& id, const std::string& score) {
    Invoke("reportLeaderboard", {id, score});
}
void NativeModule::Share(const std::string& text, const std::string& imagePath,
                         const std::string& url) {
    Invoke("share", {text, imagePath, url});
}
void NativeModule::Vibrator(int32_t duration, int32_t amplitude) {
    Invoke("vibrator", {duration, amplitude});
}
// time stays 64 bits wide in the argument list and is passed on without conversion.
void NativeModule::LocalNotification(const std::string& title, const std::string& message,
                                     int64_t time, bool isRepeatDay) {
    Invoke("localNotification", {title, message, time, isRepeatDay});
}
void NativeModule::CleanNotification() {
    Invoke("cleanNotification", {});
}
void NativeModule::ConnectSNS(const std::string& snsName, NativeCallback cb) {
    Invoke("connectSNS", {snsName, delegate_->WrapCallback(std::move(cb))});
}
void NativeModule::CameraScan(NativeCallback cb) {
    Invoke("cameraScan", {delegate_->WrapCallback(std::move(cb))});
}
// The callback id leads the arguments here, while the other calls that mix an id with further
// arguments put it last. Keep the order, since arguments are passed by position.
void NativeModule::SavePhoto(NativeCallback cb, const std::string& fileName,
                             const std::vector<uint8_t>& image) {
    Invoke("savePhoto", {delegate_->WrapCallback(std::move(cb)), fileName, image});
}
void NativeModule::CheckCloudArchive(const std::string& fileName, NativeCallback cb) {
    Invoke("checkCloudArchive", {fileName, delegate_->WrapCallback(std::move(cb))});
}
// Only the file name and the callback id cross the bridge; the archive's contents are not sent
// here.
void NativeModule::UploadCloudArchive(const std::string& fileName, NativeCallback cb) {
    Invoke("uploadCloudArchive", {fileName, delegate_->WrapCallback(std::move(cb))});
}
void NativeModule::DownloadCloudArchive(const std::string& fileName, NativeCallback cb) {
    Invoke("downloadCloudArchive", {fileName, delegate_->WrapCallback(std::move(cb))});
}
// Takes no callback and ignores the shell's return value, so the caller learns nothing from the
// call itself.
void NativeModule::QueryAuthInfo(const std::string& bizId, const std::string& uid) {
    Invoke("queryAuthInfo", {bizId, uid});
}

// cb runs before this returns, unlike shell answers, which go through the poster, so the caller's
// state must be ready for it beforehand.
void NativeModule::RequestTracking(NativeCallback cb) {
    if (cb) cb(json::JObject{{"Status", true}});
}

}  // namespace client
