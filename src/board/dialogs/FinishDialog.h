// The finish dialog "UI/FinishDialog", opened over the play screen when a puzzle is solved. It
// shows the puzzle's picture, name and time, may show the finish advert, and records the win
// once the board's finish sequence has handed over and the picture's zoom has ended; a dialog
// left before that records nothing. Continue starts what comes next, home returns to the main
// menu (and pays the first win of a day's challenge).
//
//   board::FinishDialog::Show(game, false, "03:25");
//   // ... the finish sequence, a second later:
//   dialog->finish_img->GetNode()->SetActive(true);
//   dialog->DoMoveAndZoomIn();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/UIBehaviour.h"
#include "model/GameData.h"
#include "platform/engine/Ref.h"
#include "records/DataController.h"

namespace platform {
class Button;
class Image;
class Node;
class ParticleEmitter;
class Text;
struct Sprite;
}  // namespace platform

namespace board {

class FinishDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kScreen = "UI/FinishDialog";
    static constexpr const char* kMenuScreen = "UI/MainBoard";
    static constexpr const char* kWinSound = "SoundEffect/Win";
    static constexpr const char* kAdvertPlacement = "jie_shu_cha_ping";
    // The picture arrives at the board's size and settles in the card at its own.
    static constexpr float kBoardPictureSize = 860;
    static constexpr float kCardPictureSize = 510;
    static constexpr double kZoomSeconds = 1.5;
    static constexpr int kDailyFirstWinCoins = 30;
    static constexpr int kRewardFlyCount = 10;

    // Opens the dialog over the play screen with [data, isTutorial], then SetCheckPoint.
    static void Show(const model::GameData& data, bool isTutorial, const std::string& time);
    // The win's analytics: the daily date or the level, with the time; nothing for practice.
    static void SetCheckPoint(const model::GameData& data, const std::string& time);

    platform::Ref<platform::Image> bg_img;
    platform::Ref<platform::Image> finish_img;
    platform::Ref<platform::Text> time;
    platform::Ref<platform::Text> picName;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> date;
    platform::Ref<platform::Text> difficulty;
    platform::Ref<platform::Text> level;
    platform::Ref<platform::Text> button;
    platform::Ref<platform::Button> _new_game_btn;
    platform::Ref<platform::ParticleEmitter> finishFx;
    std::vector<platform::Ref<platform::Node>> otherItem;
    bool isTutorial = false;
    model::GameData _data;
    platform::Ref<records::DataController> datacontroller;

    void OnUIShow(const foundation::UIArgs& args) override;
    void OnUIClose() override;
    // The hand-over of the finish sequence: the picture moves into the card while the
    // background fades in; when the fade ends the rest is shown and the win recorded.
    void DoMoveAndZoomIn();
    // The texts and rows of the game's mode, and the win recorded per mode.
    void ShowOtherInfo();
    // Continue.
    void BtnClick();
    // Home.
    void MainPage();
    // The home button's payment: the first win of a day's challenge.
    void CheckDailyChallenge();
    // The next practice game of the same tier.
    void NewGameClick();

    // Whether this showing has recorded its win.
    bool WinRecorded() const { return recorded_; }
    // The picture shown, handed to the calendar with DailyFnish.
    const std::shared_ptr<const platform::Sprite>& Picture() const { return picture_; }

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    records::DataController& Controller();
    void ShowFinishAdvert();
    void ReportLevelWin();
    void ShowRowOf(const platform::Ref<platform::Text>& value);
    void ZoomEnded();
    void HideBanner();

    platform::Ref<platform::Button> continueBtn_;
    platform::Ref<platform::Button> homeBtn_;
    std::shared_ptr<const platform::Sprite> picture_;
    platform::Vec2 pictureStart_;
    bool zooming_ = false;
    bool recorded_ = false;
    bool bannerShown_ = false;
};

}  // namespace board
