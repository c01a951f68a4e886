// The desktop shell's advert and store functions.
#include <fstream>
#include <sstream>

#include "json/JToken.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/ShellOverlays.h"

namespace platform::shell {

namespace {

// What the confirm dialog names: the order's product name, else its store id.
std::string ProductLabel(const json::JObject& order) {
    // The first key with a non-empty text wins, so an order whose name is empty is still shown by
    // its storeID.
    for (const char* key : {"name", "storeID"}) {
        const std::string text = order[key].OptString();
        if (!text.empty()) return text;
    }
    return "Product";
}

// The order's price as the store would show it (dollars), when it carries one.
std::string PriceLabel(const json::JObject& order) {
    // Without a numeric price the label is empty, which leaves the dialog's price line blank
    // instead of showing a zero.
    if (!order["usPrice"].IsNumber()) return "";
    std::ostringstream price;
    price << "US$ " << order["usPrice"].AsDouble();
    return price.str();
}

// As matches the exact type held, so an id passed as int64_t or double counts as missing and gives
// -1, just like an absent argument.
int32_t IdArg(const ShellArgs& args, size_t index) {
    if (index >= args.size()) return -1;
    const auto* value = args[index].As<int32_t>();
    return value ? *value : -1;
}

}  // namespace

// Each handler captures this and reads options_ and overlays_ when it is called, so later changes
// to them count, and the handlers must not be called once the shell is gone.
void DesktopShell::AddAdvertHandlers() {
    auto& h = handlers_;
    h["initAds"] = [this](const ShellArgs&) -> ShellValue {
        Log("DesktopShell: adverts ready (simulated)");
        return {};
    };
    h["isVideoAdsReady"] = [this](const ShellArgs&) -> ShellValue { return options_.videoReady; };
    // A factory: the outer lambda fixes rewarded and returns the actual handler, so both advert
    // kinds share one body. The handler holds its own copy of rewarded and may outlive show.
    auto show = [this](bool rewarded) {
        return [this, rewarded](const ShellArgs& args) -> ShellValue {
            const int32_t start = IdArg(args, 1);
            const int32_t finish = IdArg(args, 2);
            const std::string placement = args.empty() ? std::string() : args[0].Text();
            // Only a rewarded advert depends on videoReady. A refused advert answers finish alone;
            // start is never answered for it.
            if ((rewarded && !options_.videoReady) || !overlays_) {
                Log("DesktopShell: no advert to show for " + placement);
                Answer(finish, json::JObject{{"Status", false}}.ToString());
                return {};
            }
            // One advert at a time, as an advert network does: replacing the card would leave
            // the first caller waiting for a finish that never comes.
            if (overlays_->AdvertShown()) {
                Log("DesktopShell: an advert is already showing; " + placement + " refused");
                Answer(finish, json::JObject{{"Status", false}}.ToString());
                return {};
            }
            // Start is answered before the card exists, so the caller hears it ahead of finish.
            Answer(start, json::JObject{{"Status", true}}.ToString());
            // Runs when the card's close button is pressed. A rewarded advert closed 3 seconds
            // into its 5 answers false; an interstitial answers true however early it is closed.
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
        // The flag follows the game's request even when there are no overlays to draw a banner,
        // and the answer is true in that case too.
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
        // An empty text is the answer for no purchase: without overlays, while another dialog is
        // open, and on cancel. A confirmed order gets its own JSON back.
        if (!overlays_) {
            Answer(id, "");
            return {};
        }
        // ShowStore destroys an open dialog without answering it, so a second order is turned away
        // here to keep the first caller's answer coming.
        if (overlays_->StoreShown()) {
            Log("DesktopShell: a purchase is already being confirmed; this one is cancelled");
            Answer(id, "");
            return {};
        }
        overlays_->ShowStore(ProductLabel(info), PriceLabel(info),
                             [this, id, info](bool confirmed) {
                                 // The order is captured by value because the dialog outlasts this
                                 // call.
                                 Answer(id, confirmed ? info.ToString() : std::string());
                             });
        return {};
    };
    h["updatePrice"] = [this](const ShellArgs& args) -> ShellValue {
        // The store's local prices are simulated from the packaged offline product list.
        const json::JObject request = json::JObject::OptParse(args.empty() ? "" : args[0].Text());
        json::JArray orders;
        // Without an engine or the asset, orders stays empty and the event below is still raised,
        // with no prices in it.
        if (options_.engine != nullptr) {
            if (auto text = options_.engine->GetAssets().LoadText("OfflineIAP")) {
                orders = json::JArray::OptParse(*text);
            }
        }
        json::JObject prices;
        for (const json::JToken& order : orders) {
            const std::string storeId = order["googlePlayID"].OptString();
            // The request matters only by its keys: a listed product is priced when its
            // googlePlayID is one of them, and the values are not read.
            if (!request.ContainsKey(storeId)) continue;
            std::ostringstream price;
            price << "US$ " << order["usPrice"].OptDouble(0);
            prices.Add(storeId, price.str());
        }
        // The result goes out as an event, so this operation takes no callback id.
        RaiseEvent("IAP.Update", prices.ToString());
        return {};
    };
}

}  // namespace platform::shell
