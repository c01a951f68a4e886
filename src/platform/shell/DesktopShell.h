// A substitute for the phone's native shell on desktop and headless runs. It answers the same
// bridge (entry class "<package>.AppActivity" with "loadAll" and "getV", a bridge class with
// "ins" and "getFunc") and every function of the table:
//   adverts     a simulated full-screen advert over the game (countdown 5 s rewarded, 3 s
//               interstitial, a close button; a rewarded finish says "Status": true only when
//               the countdown ran out first); a banner strip at the bottom
//   store       a confirm dialog; confirm answers the order, cancel answers nothing
//   analytics   one JSON line per event in analytics.jsonl of the data folder
//   device      a UUID kept in the data folder, "desktop" package type and channel
//   login       a visitor; logout raises "User.Logout"
//   others      nothing, and a log line
//   notifications  kept in a list and logged (and shown through notify-send in a window)
// "init" answers {"Config": ..., "LoginData": ...} from the shell configuration
// (assets/ShellConfig.json), so the game's switches can be set without code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LogSink.h"
#include "platform/shell/ShellBridge.h"

namespace platform {
class Engine;
}

namespace platform::shell {

class ShellOverlays;

struct DesktopShellOptions {
    std::string packageName = "com.nonogram.desktop";
    std::string dataDir;     // analytics.jsonl and device-id live here; empty: nothing kept
    std::string configJson;  // the shell configuration's text (ShellConfig.json)
    // What "isVideoAdsReady" answers; the shell configuration's "VideoReady" switch, when it
    // has one, overrides it, so a scripted run can have no video without code.
    bool videoReady = true;
    Engine* engine = nullptr;    // draws the advert and store dialogs; null answers them at once
    LogSink log;                 // the engine's log when empty
    std::function<void()> quit;  // "quit"
    // Also hand each notification to the desktop's notify-send when it is installed. Unset: in
    // a window yes, headless (tests, scripted runs) no, so those never reach the desktop.
    std::optional<bool> notifySend;
};

struct ShellNotification {
    std::string title;
    std::string message;
    int64_t time = 0;
    bool isRepeatDay = false;
};

class DesktopShell : public ShellBridge {
  public:
    explicit DesktopShell(DesktopShellOptions options);
    ~DesktopShell() override;

    // Reads assets/ShellConfig.json below `assetsRoot` (an empty configuration, logged,
    // when it is missing or not a JSON object).
    static std::string ReadConfig(const std::string& assetsRoot, const LogSink& log = {});

    std::string PackageName() const override { return options_.packageName; }
    ShellValue CallStatic(const std::string& className, const std::string& operation,
                          const ShellArgs& args) override;
    ShellValue Call(ShellObject instance, const std::string& operation,
                    const ShellArgs& args) override;

    void SetVideoReady(bool ready) { options_.videoReady = ready; }
    const std::vector<ShellNotification>& Notifications() const { return notifications_; }
    bool BannerShown() const { return bannerShown_; }
    // How many times the entry class's "loadAll" ran (the game finds the shell once).
    int LoadAllCount() const { return loadAllCount_; }
    ShellOverlays* Overlays() { return overlays_.get(); }

    // Sends an event to the game's receiver as the phone's shell would.
    void RaiseEvent(const std::string& evt, const std::string& content);
    void Answer(int32_t id, const std::string& content);

    static const std::string kBridgeClass;
    static const std::string kCallbackInterface;

  private:
    using Handler = std::function<ShellValue(const ShellArgs&)>;
    void AddHandlers();
    void AddAdvertHandlers();
    void Unavailable(const std::string& operation);
    void Report(const std::string& actionId, const ShellMap* parameters);
    std::string DeviceId();
    void Log(const std::string& line) const { log_(line); }

    DesktopShellOptions options_;
    LogSink log_;
    std::map<std::string, Handler> handlers_;
    std::shared_ptr<CallbackReceiver> receiver_;
    std::vector<ShellNotification> notifications_;
    std::unique_ptr<ShellOverlays> overlays_;
    std::string deviceId_;
    bool bannerShown_ = false;
    int loadAllCount_ = 0;
};

}  // namespace platform::shell
