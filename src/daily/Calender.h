// The daily page's calendar: a month as a Monday-first grid of day cells, its title and
// progress, the month's trophy (silver until every day is won, then gold), navigation up to six
// months either side of the selected day's month, and the start button for the selected day.
// After a won daily game it brings the page into view, flies the won picture into its cell and
// pays the first win's coins.
//
// Selection and navigation live in memory only; the won days are the player's records.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/EventModule.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "records/DateTime.h"

namespace platform {
class Button;
class Image;
class Text;
class Toggle;
struct Sprite;
}  // namespace platform

namespace widgets {
class AutoAlpha;
class AutoRing;
}  // namespace widgets

namespace daily {

class InitDay;

class Calender : public platform::Component {
  public:
    static constexpr const char* kFlySound = "SoundEffect/FlyPic";
    static constexpr int kFirstWinCoins = 30;
    static constexpr int kCoinPictures = 10;
    static constexpr int kMaxOffset = 6;
    static constexpr double kFlyDelay = 0.6;
    static constexpr double kFlySeconds = 1.5;
    static constexpr float kFlyEndScale = 0.18f;
    static constexpr double kCoinDelay = 1.0;

    platform::Ease picScale = platform::Ease::InQuad;
    platform::Ease picMove = platform::Ease::OutQuad;
    // The daily page's toggle; the page switcher hands it over when it starts.
    platform::Ref<platform::Toggle> thistog;
    std::vector<platform::Ref<platform::Toggle>> toggles;
    platform::Ref<platform::Text> Tdate;
    platform::Ref<platform::Image> Trophy;
    platform::Ref<platform::Text> pro;
    platform::Ref<platform::Image> lastPic;
    platform::Ref<widgets::AutoRing> autoRing;
    platform::Ref<widgets::AutoAlpha> autoAlpha;
    int iTog = -1;
    int offset = 0;
    std::vector<platform::Ref<InitDay>> initDays;
    records::DateTime dateinCalender;
    std::optional<std::string> tapDay;
    platform::Ref<platform::Node> target;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void Flush(const records::DateTime& date, bool chooseToday);
    void FF();
    void TogglesEvent(platform::Toggle* toggle, bool on);
    void LastMonth();
    void NextMonth();
    void StartGame();
    void TipButtonClick();
    static int DaysofMonth(int year, int month);
    void ClearToggle();
    void DailyFinish(int32_t evt, const client::EventArgs& args);
    void DailyQuick(int32_t evt, const client::EventArgs& args);
    void PicAnim(std::shared_ptr<const platform::Sprite> picture, platform::Toggle* toggle);
    void SendCoin();

    // Whether a picture is on its way into a cell.
    bool Flying() const { return flying_; }

  private:
    platform::Routine FlyPicture(std::shared_ptr<const platform::Sprite> picture,
                                 platform::Ref<platform::Toggle> toggle);
    platform::Routine PayLater();
    void ShowTrophy(int month, bool golden);

    platform::Ref<platform::Node> grid;
    platform::Ref<platform::Button> lastBtn, nextBtn, startBtn, tipBtn;
    platform::Vec2 lastPicRest_;
    bool flying_ = false;
};

}  // namespace daily
