/*
 * Asks the advert service for full-screen adverts one at a time and keeps the game's clock and
 * music in step with its reports. ShowInter and ShowVideo both go through TakeTurn, which claims
 * the turn; the start report leads to AdvertStarted, and the finish report to AdvertEnded, which
 * frees the turn again. Update adds an idle count that asks for an interstitial after a long spell
 * without input, and it stands still until Load has run. ShowStartInter spaces out the start
 * advert through a time kept in the settings record.
 */
#include "economy/ModAd.h"

#include <utility>

#include "client/Client.h"
#include "client/native/NativeModule.h"
#include "client/services/AdsModule.h"
#include "client/services/StatEvent.h"
#include "economy/AdvertMusic.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "foundation/util/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "records/DataController.h"
#include "records/DateTime.h"
#include "records/Records.h"
#include "widgets/audio/AudioManager.h"

namespace economy {

namespace {

// The game's time comes back even when the module went with its scene during the advert: the
// freeze was this module's doing and nothing else would lift it.
void RestoreTime() {
    if (platform::Engine* engine = platform::Engine::Current()) engine->GetTime().timeScale = 1;
}

// The name of the screen on top: the first object of the top page's last group.
std::string TopScreenName() {
    // A missing link anywhere in this chain gives an empty name, so the caller can format the
    // result unchecked.
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) return {};
    const std::vector<foundation::UIGroupPtr> groups = screens->TopGroups();
    if (groups.empty() || !groups.back() || !groups.back()->gameObject) return {};
    const platform::Node* first = groups.back()->gameObject->Child(0);
    return first != nullptr ? first->Name() : std::string();
}

}  // namespace

client::AdsModule* ModAd::Ads() const {
    client::Client* client = client::Client::Ins();
    return client != nullptr ? client->Ads : nullptr;
}

void ModAd::Load() {
    watching_ = true;
    idleSeconds_ = 0;
}

bool ModAd::IsVideoReady() {
    client::AdsModule* ads = Ads();
    return ads != nullptr && ads->IsVideoReady("");
}

// `running` is isShowInter or isShowVideo, by reference so that one method serves both kinds. It
// takes over from requested_ in keeping Busy() true, so the turn is held without a gap.
void ModAd::AdvertStarted(bool& running) {
    requested_ = false;
    GetEngine().GetTime().timeScale = 0;
    running = true;
    if (music_ != nullptr) {
        music_->VideoPlayStart();
    } else if (widgets::AudioManager* audio = widgets::AudioManager::Ins()) {
        audio->VideoPlayStart();
    }
}

// Clearing requested_ here as well frees the turn when a finish report comes with no start report
// before it.
void ModAd::AdvertEnded(bool& running) {
    requested_ = false;
    GetEngine().GetTime().timeScale = 1;
    running = false;
    if (music_ != nullptr) {
        music_->VideoPlayCancel();
    } else if (widgets::AudioManager* audio = widgets::AudioManager::Ins()) {
        audio->VideoPlayCancel();
    }
}

client::AdsModule* ModAd::TakeTurn() {
    client::AdsModule* ads = Ads();
    // A non-null service means the client exists, so Client::Ins() is used unchecked below.
    if (Busy() || ads == nullptr) return nullptr;
    // Without the shell's adverts no report ever comes, so the request is not held open.
    requested_ = client::Client::Ins()->Native != nullptr;
    return ads;
}

void ModAd::ShowInter(const std::string& placement) {
    client::AdsModule* ads = TakeTurn();
    if (ads == nullptr) return;
    // Reports can arrive after the module is gone, so the callbacks hold a Ref they can test
    // instead of `this`.
    platform::Ref<ModAd> self = this;
    ads->ShowInter(
        placement,
        [self](const json::JObject&) {
            if (self) self->AdvertStarted(self->isShowInter);
        },
        [self](const json::JObject&) {
            if (!self) return RestoreTime();
            self->AdvertEnded(self->isShowInter);
            foundation::Log("ShowInter........");
        });
}

void ModAd::ShowInterWithPro(const std::string& placement, float pro) {
    // With `pro` at 0.25 a draw of 0.2 asks for the advert and 0.6 does not; at 1 every draw
    // passes.
    if (foundation::Random::Value() <= pro) ShowInter(placement);
}

void ModAd::ShowVideo(const std::string& placement, std::function<void(bool)> callback) {
    client::AdsModule* ads = TakeTurn();
    if (ads == nullptr) return;
    platform::Ref<ModAd> self = this;
    ads->ShowVideo(
        placement,
        [self](const json::JObject&) {
            if (self) self->AdvertStarted(self->isShowVideo);
        },
        [self, callback = std::move(callback)](const json::JObject& result) {
            if (!self) return RestoreTime();
            // The turn is freed before the callback runs, so the callback may itself ask for
            // another advert.
            self->AdvertEnded(self->isShowVideo);
            // A report without "Status" (or not a truth value) is a video not watched.
            const bool watched = result["Status"].OptBool(false);
            if (callback) callback(watched);
        });
}

void ModAd::ShowBanner() {
    if (client::AdsModule* ads = Ads()) ads->ShowBanner("", nullptr, nullptr);
}

void ModAd::HideBanner() {
    if (client::AdsModule* ads = Ads()) ads->HideBanner();
}

bool ModAd::ShowStartInter(records::SetData& set, float cdTime, const records::DateTime& now) {
    // lastAD holds the end of the pause, not the moment of the last advert. With cdTime 60, an
    // advert asked for at 12:00:00 sets it to 12:01:00; a call at exactly 12:01:00 is still
    // refused.
    if (set.isFirstDay || !(set.lastAD < now)) return false;
    ShowInter(kStartPlacement);
    set.lastAD = now.AddSeconds(cdTime);
    return true;
}

bool ModAd::ShowStartInter() {
    records::DataController* data = records::DataController::Ins();
    client::Client* client = client::Client::Ins();
    if (data == nullptr || client == nullptr) return false;
    return ShowStartInter(data->SetData(), client->Config.cd_Time, records::DateTime::Now());
}

void ModAd::Update() {
    if (!watching_) return;
    platform::Engine& engine = GetEngine();
    if (engine.GetInput().AnyKeyOrTouchDownThisFrame()) {
        idleSeconds_ = 0;
        return;
    }
    // Scaled time: the count stands still while an advert has the time scale at 0.
    idleSeconds_ += engine.GetTime().deltaTime;
    if (idleSeconds_ < kIdleSeconds) return;
    ShowInter(kSleepPlacement);
    ReportIdleAdvert();
    // Without this reset the next frame would ask again; now the next try is a full idle spell
    // away.
    idleSeconds_ = 0;
}

void ModAd::ReportIdleAdvert() {
    // The screen name is part of the parameter's key, so each screen counts under its own key with
    // the value 1.
    const client::EventParameters still{
        {foundation::Format("静置，位于{0}", TopScreenName()), json::JToken(1)}};
    client::StatEvent::Ad_Is_Play.Trigger(still);
    client::StatEvent::Ad_Is_PageStill_Play.Trigger(
        client::EventParameters{{"Ad_Is_PageStill_Play", json::JToken(1)}});
}

}  // namespace economy
