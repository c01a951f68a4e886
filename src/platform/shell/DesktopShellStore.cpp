// The desktop shell's advert and store functions.
#include <fstream>
#include <sstream>

#include "json/JToken.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/ShellOverlays.h"

namespace platform::shell {

namespace {

int32_t IdArg(const ShellArgs& args, size_t index) {
    if (index >= args.size()) return -1;
    const auto* value = args[index].As<int32_t>();
    return value ? *value : -1;
}

}  // namespace

void DesktopShell::AddAdvertHandlers() {
    auto& h = handlers_;
    h["initAds"] = [this](const ShellArgs&) -> ShellValue {
        Log("DesktopShell: adverts ready (simulated)");
        return {};
    };
    h["isVideoAdsReady"] = [this](const ShellArgs&) -> ShellValue { return options_.videoReady; };
    auto show = [this](bool rewarded) {
        return [this, rewarded](const ShellArgs& args) -> ShellValue {
            const int32_t start = IdArg(args, 1);
            const int32_t finish = IdArg(args, 2);
            const std::string placement = args.empty() ? std::string() : args[0].Text();
            if ((rewarded && !options_.videoReady) || !overlays_) {
                Log("DesktopShell: no advert to show for " + placement);
                Answer(finish, json::JObject{{"Status", false}}.ToString());
                return {};
            }
            Answer(start, json::JObject{{"Status", true}}.ToString());
            overlays_->ShowAdvert(rewarded, [this, finish, rewarded](bool countdownDone) {
                Answer(finish,
                       json::JObject{{"Status", rewarded ? countdownDone : true}}.ToString());
            });
            return {};
        };
    };
    h["showVideoAds"] = show(true);
    h["showInterAds"] = show(false);
    h["showBannerAds"] = [this](const ShellArgs& args) -> ShellValue {
        bannerShown_ = true;
        if (overlays_) overlays_->ShowBanner();
        Answer(IdArg(args, 1), json::JObject{{"Status", true}}.ToString());
        return {};
    };
    h["hideBannerAds"] = [this](const ShellArgs&) -> ShellValue {
        bannerShown_ = false;
        if (overlays_) overlays_->HideBanner();
        return {};
    };
    h["order"] = [this](const ShellArgs& args) -> ShellValue {
        const json::JObject info = json::JObject::OptParse(args.empty() ? "" : args[0].Text());
        const int32_t id = IdArg(args, 1);
        if (!overlays_) {
            Answer(id, "");
            return {};
        }
        const std::string product = info["ProductID"].OptString(info["productId"].OptString());
        overlays_->ShowStore(product, info["Price"].OptString(), [this, id, info](bool confirmed) {
            Answer(id, confirmed ? info.ToString() : std::string());
        });
        return {};
    };
    h["updatePrice"] = [this](const ShellArgs&) -> ShellValue {
        // Prices come from the offline product list shipped in the shell configuration.
        const json::JObject config = json::JObject::OptParse(options_.configJson);
        const json::JToken prices = config["IAPPrice"];
        if (prices.IsObject()) {
            RaiseEvent("IAP.Update", prices.ToString());
        } else {
            Log("DesktopShell: no prices in the shell configuration");
        }
        return {};
    };
}

}  // namespace platform::shell
