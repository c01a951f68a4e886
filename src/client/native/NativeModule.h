// The only door to the host shell. On first use it finds the shell's bridge (entry class
// "<package>.AppActivity", "loadAll", "getV" 2 names the bridge class, "ins" gives the
// instance); each call resolves its function by id through the bridge's "getFunc" and calls
// the operation of that name. Missing functions raise NativeError with the fixed messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/BaseModule.h"
#include "client/ClientContext.h"
#include "client/native/NativeDelegate.h"
#include "json/JToken.h"
#include "platform/shell/ShellBridge.h"

namespace client {

class NativeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using EventParameters = std::vector<std::pair<std::string, json::JToken>>;

class NativeModule : public BaseModule {
  public:
    // `platformDeviceId` answers when the shell has no usable identifier. `client` takes the
    // shell's configuration layers and login data; a bridge without one (a test's) keeps them
    // to itself.
    NativeModule(platform::shell::ShellBridge& bridge, NativeDelegate::Poster poster = {},
                 std::function<std::string()> platformDeviceId = {},
                 ClientContext* client = nullptr);
    ~NativeModule() override;

    void Init(std::function<void()> cb) override;
    void Ready() override {}
    void Destroy() override {}

    NativeDelegate& Delegate() { return *delegate_; }
    void RegisterEvent(const std::string& evt, const NativeEventListener& cb) {
        delegate_->RegisterEvent(evt, cb);
    }
    void RemoveEvent(const std::string& evt, const NativeEventListener& cb) {
        delegate_->RemoveEvent(evt, cb);
    }
    void OnEvent(const std::string& evt, const std::string& content) {
        delegate_->OnEvent(evt, content);
    }

    std::string GetChannelName();
    std::string GetPkgType();
    std::string GetDeviceID();
    json::JObject GetDeviceInfo();
    void Login(const json::JObject& ext, NativeCallback cb);
    void Logout();
    void Order(const json::JObject& info, NativeCallback cb);
    void UpdatePrice(const json::JObject& info);
    void OpenUserCenter();
    void Quit();
    void Home();
    void ReportEvent(const std::string& actionId, const EventParameters* parameters);
    void OpenNativeView(const std::string& url);
    void Review();
    void MoreGame();
    void InitAds();
    void UpdateAdsConfig(const json::JObject& info);
    bool IsVideoAdsReady(const std::string& placement);
    void ShowVideoAds(const std::string& placement, NativeCallback start, NativeCallback finish);
    void ShowInterAds(const std::string& placement, NativeCallback start, NativeCallback finish);
    void ShowBannerAds(const std::string& placement, NativeCallback start, NativeCallback finish);
    void HideBannerAds();
    void ShowNativeAds(const std::string& placement, const std::string& info);
    void HideNativeAds();
    void ShowFloatAds(const std::string& placement, const std::string& info);
    void HideFloatAds();
    void ShowBoxAds(const std::string& placement, const std::string& info);
    void HideBoxAds();
    void FetchAppLinkData(NativeCallback onDone);
    void InitLeaderboard();
    void ShowLeaderboard(const std::string& id);
    void ReportLeaderboard(const std::string& id, const std::string& score);
    void Share(const std::string& text, const std::string& imagePath, const std::string& url);
    void Vibrator(int32_t duration, int32_t amplitude);
    void LocalNotification(const std::string& title, const std::string& message, int64_t time,
                           bool isRepeatDay);
    void CleanNotification();
    void ConnectSNS(const std::string& snsName, NativeCallback cb);
    void CameraScan(NativeCallback cb);
    void SavePhoto(NativeCallback cb, const std::string& fileName,
                   const std::vector<uint8_t>& image);
    void CheckCloudArchive(const std::string& fileName, NativeCallback cb);
    void UploadCloudArchive(const std::string& fileName, NativeCallback cb);
    void DownloadCloudArchive(const std::string& fileName, NativeCallback cb);
    void QueryAuthInfo(const std::string& bizId, const std::string& uid);
    // Does not reach the shell: answers {"Status":true} at once.
    void RequestTracking(NativeCallback cb);

    // The operation name the shell gives for `name` (raises NativeError).
    std::string getFunc(const std::string& name);

  private:
    void GetJavaIns();
    platform::shell::ShellValue Invoke(const std::string& name, platform::shell::ShellArgs args);
    void OnConfigUpdate(const json::JObject& config);
    std::shared_ptr<platform::shell::CallbackReceiver> MakeReceiver();

    platform::shell::ShellBridge& bridge_;
    std::optional<std::string> nativeClass;
    platform::shell::ShellObject ins;
    std::optional<std::string> deviceID;
    std::unique_ptr<NativeDelegate> delegate_;
    std::shared_ptr<platform::shell::CallbackReceiver> receiver_;
    std::function<std::string()> platformDeviceId_;
    ClientContext* client_;
};

}  // namespace client
