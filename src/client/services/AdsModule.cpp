/*
 * Passes advert calls for a placement on to the native module, and in TV mode also runs a separate
 * advert service whose adverts open in a dialog. Ready builds that service, its picture cache and
 * a frame hook that watches a key; Destroy removes the hook. ShowTarnAd opens the dialog with the
 * held advert or fetches one first, and fetchingToShow_ marks that fetch so the key is ignored
 * meanwhile. Without a native module the placement calls do nothing, and without the service the
 * cross-promotion calls do nothing.
 */
#include "client/services/AdsModule.h"

#include "client/ClientConfig.h"
#include "client/ClientTexts.h"
#include "client/ads/AdPlacement.h"
#include "client/ads/TarnAdDialog.h"
#include "client/native/NativeModule.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/render/Renderer.h"
#include "platform/shell/PictureCache.h"

namespace client {

namespace {
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
}  // namespace

NativeModule* AdsModule::Native() const {
    return client_.GetNative();
}

AdsModule::~AdsModule() {
    Destroy();
}

// The destructor calls this as well, so it can run twice; a zero keyHook_ turns the second run
// into a no-op.
void AdsModule::Destroy() {
    // The engine may have gone first (a test's world torn down in another order).
    if (keyHook_ != 0 && platform::Engine::Current() == keyEngine_) {
        // The hook captures this module, so it has to be gone before the module is.
        keyEngine_->RemoveFrameHook(keyHook_);
    }
    keyHook_ = 0;
    keyEngine_ = nullptr;
}

// Start-up continues through cb before the adverts are initialised, so it does not wait for them.
// An empty cb would throw.
void AdsModule::Init(std::function<void()> cb) {
    cb();
    if (NativeModule* native = Native()) native->InitAds();
}

void AdsModule::Ready() {
    const ClientConfig& config = client_.GetConfig();
    NativeModule* native = Native();
    // The native module is required here because the service is created with its device id.
    if (!config.TVMode || native == nullptr) return;
    const std::string url = config["TarnAdsURL"].OptString();
    if (url.empty()) {
        platform::Log("AdsModule: no cross-promotion advert address; those adverts stay off");
        return;
    }
    platform::Engine* engine = platform::Engine::Current();
    Tarn = std::make_unique<TarnAds>(client_.Web(), url, config.TarnAppID, native->GetDeviceID(),
                                     engine ? engine->DataFolder() : std::string());
    // Through these two functions the service can ask whether the dialog is open and have a
    // texture destroyed. The engine is looked up at each release, so a picture released after the
    // engine has gone is skipped.
    Tarn->PicturesInUse = [] { return TarnAdDialog::IsOpen(); };
    Tarn->ReleasePicture = [](const platform::shell::Picture& picture) {
        if (platform::Engine* current = platform::Engine::Current()) {
            current->GetRenderer().DestroyTexture(picture.texture);
        }
    };
    if (engine != nullptr) {
        // Pictures are cached in the player's data folder; a run without one shows none.
        if (!engine->DataFolder().empty()) {
            pictures_ = std::make_unique<platform::shell::PictureCache>(*engine, client_.Web());
        } else {
            platform::Log("AdsModule: no data folder; advert pictures are not shown");
        }
        keyEngine_ = engine;
        keyHook_ = engine->AddFrameHook(platform::FramePhase::Update, [this, engine] {
            // A press during a pending fetch or with the dialog open is ignored, so it cannot
            // start a second fetch or dialog.
            if (engine->GetInput().KeyDownThisFrame(kTarnAdKey) && !fetchingToShow_ &&
                !TarnAdDialog::IsOpen()) {
                ShowTarnAd([](bool rewarded) {
                    platform::Log(std::string("AdsModule: cross-promotion advert ") +
                                  (rewarded ? "rewarded" : "not rewarded"));
                });
            }
        });
    }
    // Runs last, when the picture functions above are already set.
    Tarn->Init();
}

std::string AdsModule::GetCornerInfo(const platform::Node& rect) {
    // Canvas space runs y downwards from the top-left; the corner info counts y upwards.
    const platform::Rect box = rect.CanvasBounds();
    // The upper-left corner goes first, then the lower-right. A box at x 100, y 200, 300 wide and
    // 400 high gives (100, 1720) and (400, 1320).
    return client::GetCornerInfo({box.x, kCanvasHeight - box.y},
                                 {box.x + box.w, kCanvasHeight - (box.y + box.h)}, kCanvasWidth,
                                 kCanvasHeight);
}

void AdsModule::ShowBanner(const std::string& placement, NativeCallback start,
                           NativeCallback finish) {
    // With no native module both callbacks are dropped uncalled, so a caller must not count on
    // finish; ShowInter and ShowVideo behave the same way.
    if (NativeModule* n = Native())
        n->ShowBannerAds(placement, std::move(start), std::move(finish));
}
void AdsModule::HideBanner() {
    if (NativeModule* n = Native()) n->HideBannerAds();
}
void AdsModule::ShowInter(const std::string& placement, NativeCallback start,
                          NativeCallback finish) {
    if (NativeModule* n = Native()) n->ShowInterAds(placement, std::move(start), std::move(finish));
}
bool AdsModule::IsVideoReady(const std::string& placement) {
    NativeModule* n = Native();
    return n != nullptr && n->IsVideoAdsReady(placement);
}
void AdsModule::ShowVideo(const std::string& placement, NativeCallback start,
                          NativeCallback finish) {
    if (NativeModule* n = Native()) n->ShowVideoAds(placement, std::move(start), std::move(finish));
}
void AdsModule::ShowNative(const platform::Node* rect, const std::string& placement) {
    if (rect == nullptr) {
        platform::Log("[AdModule]:ShowNative Rect is NULL");
        return;
    }
    if (NativeModule* n = Native()) n->ShowNativeAds(placement, GetCornerInfo(*rect));
}
void AdsModule::HideNative() {
    if (NativeModule* n = Native()) n->HideNativeAds();
}
void AdsModule::ShowFloat(const platform::Node* rect, const std::string& placement) {
    if (rect == nullptr) {
        platform::Log("[AdModule]:ShowFloat Rect is NULL");
        return;
    }
    if (NativeModule* n = Native()) n->ShowFloatAds(placement, GetCornerInfo(*rect));
}
void AdsModule::HideFloat() {
    if (NativeModule* n = Native()) n->HideFloatAds();
}
void AdsModule::ShowBox(const platform::Node* rect, const std::string& placement) {
    if (rect == nullptr) {
        platform::Log("[AdModule]:ShowBox Rect is NULL");
        return;
    }
    if (NativeModule* n = Native()) n->ShowBoxAds(placement, GetCornerInfo(*rect));
}
void AdsModule::HideBox() {
    if (NativeModule* n = Native()) n->HideBoxAds();
}
void AdsModule::UpdateAdsConfig() {
    // Setting IsRemoveAds does not reach the native module by itself; this call sends the current
    // value.
    if (NativeModule* n = Native()) n->UpdateAdsConfig(json::JObject{{"IsRemoveAds", IsRemoveAds}});
}

bool AdsModule::IsTarnAdReady() {
    return Tarn && Tarn->IsShow(client_.GetConfig().AdHideTime);
}

void AdsModule::ShowTarnAd(std::function<void(bool)> onReward) {
    if (!Tarn) return;
    if (Tarn->AdInfo && !Tarn->AdInfo->IsRewarded) {
        TarnAdDialog::Show(std::move(onReward));
        return;
    }
    ClientTexts::Wait(true);
    // Set before GetAd, because an answer given during that call would clear the flag first and
    // leave it stuck at true.
    fetchingToShow_ = true;
    Tarn->GetAd(
        [this, onReward](bool ok, const std::optional<TarnAdInfo>&, const std::string& error) {
            // The flag and the waiting indicator are reset before the outcome is looked at, so
            // success and failure both end the wait.
            fetchingToShow_ = false;
            ClientTexts::Wait(false);
            if (ok) {
                // After a successful fetch the dialog takes over onReward; this lambda calls it
                // itself just for a failure.
                TarnAdDialog::Show(onReward);
                return;
            }
            ClientTexts::Tip(error);
            if (onReward) onReward(false);
        });
}

void AdsModule::CloseTarnAd() {
    if (!Tarn) return;
    Tarn->ReleaseRetiredPictures();
    // The null callback means no one here waits for this fetch, and fetchingToShow_ stays
    // untouched.
    Tarn->GetAd(nullptr);
}

}  // namespace client
