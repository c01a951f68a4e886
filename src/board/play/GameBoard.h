// The play screen "UI/GameBoard": one game from the record handed to it until it is won, lost
// or left. It picks the layout of the record's tier and sets it up, turns strokes into marks
// (BoardStroke), keeps the lives (LifeDisplay) and the time, zooms and scrolls the board
// (BoardZoom), saves the game at the moments it is left and shortly after its marks change
// (PlaySession), answers the cells' marks
// (GameBoardMarks.cpp) and runs the finish sequence (GameBoardFinish.cpp).
//
//   board::GameBoard::Show(record);                       // covers the current screen
//   auto* screen = board::GameBoard::Ins();               // while it is shown
//   screen->OnPointerDown(screen->CurrentBlockManager(), cellWorldPos, {row, column});
//   screen->StrokeTo(pointerWorldPos);                     // a frame with the pointer held
//   screen->StrokeRelease();
//
// Cells reach it through EventCenter, addressed by their board: events of any other board (a
// tutorial laid over it) are ignored.
#pragma once

#include <string>
#include <vector>

#include "board/grid/Block.h"
#include "board/grid/PlayFlags.h"
#include "board/play/BoardStroke.h"
#include "board/play/BoardZoom.h"
#include "board/play/LifeDisplay.h"
#include "board/play/PlaySession.h"
#include "foundation/ui/UIBehaviour.h"
#include "model/GameData.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Image;
class Node;
class Scrollbar;
class Text;
class Toggle;
}  // namespace platform

namespace board {

class BlockManager;
class HintShow;

class GameBoard : public foundation::SingleUiBehaviour<GameBoard> {
  public:
    static constexpr const char* kScreen = "UI/GameBoard";
    static constexpr int kHintPrice = Block::kHintPrice;
    static constexpr int kPotCoinsPerLine = 5;
    static constexpr float kPotCoinChance = 0.3f;
    static constexpr int kPotCoinPictures = 3;
    static constexpr float kCoinFlightSpeed = 2.5f;
    static constexpr float kCoinFlightSeconds = 1.0f;
    static constexpr double kBubbleMoveSeconds = 0.2;
    static constexpr platform::Vec3 numTip_offset{-10, 10, 0};

    // Opens the screen over the current one with the record, then reports the start.
    static void Show(const model::GameData& data);
    // The start report of a numbered level or a daily challenge (nothing for practice).
    static void SetCheckPoint(const model::GameData& data);

    // ---- the screen ----
    void OnUIShowArgs(model::GameData data);
    void OnUIResume(bool fromCover) override;
    void OnUIClose() override;
    void OnBackBtnClick();
    void OnSettingsBtnClick();
    void SaveGame();

    // ---- what is being played ----
    BlockManager* CurrentBlockManager() const { return cut_blockManager; }
    model::GameData& CurrentGame() { return session_.Record(); }
    const model::GameData& CurrentGame() const { return session_.Record(); }
    PlaySession& Session() { return session_; }
    bool HasGame() const { return hasGame_; }

    // ---- strokes (every input path runs these) ----
    using UIBehaviour::OnPointerDown;
    void OnPointerDown(BlockManager* board, platform::Vec3 _down_pos, model::Coords _down_coords);
    void StrokeTo(platform::Vec3 worldPointer);
    void StrokeRelease();
    // While set, a release marks in X mode whatever the switch shows; the switch is untouched.
    void SetStrokeXOverride(bool on) { strokeXOverride_ = on; }
    bool StrokeActive() const { return stroke_.Active(); }
    const BoardStroke& Stroke() const { return stroke_; }
    void CalcCurMainDir();
    void ShowBlockTip(platform::Vec3 block_pos);

    // ---- marks and lines ----
    void OnBlockStateChage(BlockManager* board, int type, int i, int j);
    bool DiffOurAnswser_H(int i, int jIndex);
    bool DiffOurAnswser_V(int i, int j);
    void OnGameDataChange(BlockManager* board, int change);
    void SetLifeShow(int num, bool showAni) { lives_.SetLifeShow(num, showAni); }
    void AddCoinToPot(platform::Vec3 target);
    void OnShowPreX(int row, int column);
    void OnSet_H_Num(int column);
    void OnSet_V_Num(int row);

    // ---- the switches ----
    void OnToggleClick(bool isOn);
    platform::Toggle* ModeToggle() const { return _Toggle.Get(); }
    platform::Toggle* HintToggle() const { return _Toggle_hint.Get(); }
    void OnHintToggleClick(bool isOn);
    void ChangeXorTip(bool istip);
    void OnHandleHintEvent(BlockManager* board);

    // ---- view ----
    void OnZoomInClick() { zoom_.OnZoomInClick(); }
    void OnZoomOutClick() { zoom_.OnZoomOutClick(); }
    void OnScrollChange_H(float value) { zoom_.OnScrollChange_H(value); }
    void OnScrollChange_V(float value) { zoom_.OnScrollChange_V(value); }
    BoardZoom& Zoom() { return zoom_; }
    platform::Scrollbar* ScrollbarH() const { return _Scrollbar_H.Get(); }
    platform::Scrollbar* ScrollbarV() const { return _Scrollbar_V.Get(); }
    platform::Node* Layout() const { return layout_.Get(); }

    // ---- the finish ----
    void ShowFinshBoard();
    void QuickFinishGame();
    bool Finished() const { return finished_; }

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    // A window left for another holds the clock as going to the background does.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    // The play-state module's flags; the screen's own while the scene has no such module.
    PlayFlags& Flags();
    // The tier's name as the mode label and the reports give it ("Mid").
    static std::string TierName(model::GameType type);
    void PickLayout(const model::GameData& game);
    void SetUpBoard(model::GameData& game);
    void ShowModeLabel(const model::GameData& game);
    void ShowStartAdvert(const model::GameData& game);
    void ShowPicture(const model::GameData& game);
    void ListenToEvents(bool listen);
    void ShowTime();
    // A mark changed: the game is kept a frame or more later (PlaySession::SaveIfDue).
    void NoteMarkChanged();
    void KeepChangedMarks();
    void HandOver();
    void OpenReviveDialog();

    // ---- layout parts ----
    std::vector<platform::Ref<platform::Node>> Boards;
    std::vector<platform::Ref<platform::Node>> Hearts;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> gameModeText;
    platform::Ref<platform::Toggle> _Toggle;
    platform::Ref<platform::Toggle> _Toggle_hint;
    platform::Ref<HintShow> _HintShow;
    platform::Ref<platform::Image> _ori_Img;
    platform::Ref<platform::Node> _BG;
    platform::Ref<platform::Node> savingPotBtn;
    platform::Ref<platform::Button> QuickButton;
    platform::Ref<platform::Button> backBtn;
    platform::Ref<platform::Button> settingsBtn;
    platform::Ref<platform::Button> zoomInBtn;
    platform::Ref<platform::Button> zoomOutBtn;
    platform::Ref<platform::Node> numTip_obj;
    platform::Ref<platform::Text> numTip_text;
    std::vector<platform::Ref<platform::Node>> ScrollBar;
    platform::Ref<platform::Scrollbar> _Scrollbar_H;
    platform::Ref<platform::Scrollbar> _Scrollbar_V;
    std::vector<platform::Ref<platform::Node>> Mask;
    platform::Ref<platform::Node> Signs, Signs2, Signs3;

    // ---- the game ----
    PlaySession session_;
    bool hasGame_ = false;
    bool finished_ = false;
    bool clockHeld_ = false;  // the window is in the background or has lost the focus
    int _board_index = 0;
    platform::Ref<platform::Node> layout_;
    BlockManager* cut_blockManager = nullptr;
    platform::Ref<platform::Node> left, top;
    BoardStroke stroke_;
    bool strokeXOverride_ = false;
    BoardZoom zoom_;
    LifeDisplay lives_;
    bool listening_ = false;
    std::string shownTime_;
    PlayFlags fallbackFlags_;
};

}  // namespace board
