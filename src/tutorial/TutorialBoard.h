// The tutorial screen "UI/TutorialBoard": a start panel, then ten steps that each write a hint,
// move the hand and the two masks, show the step's picture and wait for one thing (the fill/X
// switch changed, a row of the puzzle finished, or two presses on the highlighted area). The
// puzzle itself is played on the GameBoardTutorial inside the screen.
//
//   tutorial::TutorialBoard::Show();   // covers the current screen; false when it cannot open
//
// Mask positions are local y (up) and height in the masks' parent, whose origin is the centre
// of the puzzle's grid and whose unit makes one row 156.6 units tall.
#pragma once

#include <array>
#include <vector>

#include "board/grid/PlayFlags.h"
#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class Button;
class Node;
class Text;
class Toggle;
}  // namespace platform

namespace tutorial {

class GameBoardTutorial;
class ShowTap;

class TutorialBoard : public foundation::SingleUiBehaviour<TutorialBoard> {
  public:
    static constexpr const char* kScreen = "UI/TutorialBoard";
    static constexpr int kSteps = 10;
    static constexpr float kMaskLerp = 0.1f;
    static constexpr float kMaskSnap = 1.0f;
    static constexpr float kFingerTilt = -20;
    static constexpr double kFingerSeconds = 0.5;
    static constexpr float kRingSeconds = 0.5f;
    static constexpr double kDragDemoSeconds = 1.0;

    static bool Show();

    // ---- fields of the layout ----
    platform::Ref<platform::Text> tipMessageText;
    platform::Ref<platform::Toggle> _toggle_game_mode;
    platform::Ref<platform::Node> end_pos_1;
    platform::Ref<platform::Node> _mask_rect;
    platform::Ref<platform::Node> _mask_transparent;
    platform::Ref<platform::Node> StartBlock;
    platform::Ref<platform::Node> MainBoard;
    platform::Ref<platform::Node> finger;
    platform::Ref<platform::Node> H_Num_Obj;
    std::vector<platform::Ref<platform::Node>> fingerPos;
    std::vector<platform::Ref<platform::Node>> stepMutex_obj;
    // wait_[k] holds step k until its condition is met (index 0 unused).
    std::array<bool, kSteps + 1> wait_{};
    int i = 0;
    int iflag = 0;

    // ---- the screen ----
    void OnUIShow(const foundation::UIArgs& args) override;
    void OnStartBtnClick();
    void OnSkipBtnClick();
    void OnWait2Change(int rowIndex);
    void OnWait3Change();

    // ---- what the steps use ----
    void SetFinger(platform::Node* pos);
    void RotateFinger();
    void StopRing();
    void SetMutexObj(int k);
    void SetMaskWhite(float posY, float verticalSize);
    void SetMaskTtransparent(float posY, float verticalSize);

    // ---- the script ----
    // The step running (1 .. 10), 0 before the start button.
    int Step() const { return step_; }
    bool Waiting(int step) const { return step >= 1 && step <= kSteps && wait_[step]; }
    bool RingShown() const;
    // A mask's local y (up) and height.
    static float MaskY(const platform::Node& mask);
    static float MaskHeight(const platform::Node& mask);
    GameBoardTutorial* Board() const;

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartTutorial();
    void SetUpStep(int step);
    void RunSteps();
    void ShowText(std::string_view key);
    void SwitchAllowed(int step);
    void PP();
    void AnimateMask();
    void Listen(bool listen);

    platform::Ref<platform::Button> startBtn_;
    platform::Ref<platform::Button> skipBtn_;
    platform::Ref<ShowTap> tap_;
    int step_ = 0;
    bool maskMoving_ = false;
    float maskTargetY_ = 0, maskTargetH_ = 0;
    platform::RoutineHandle ring_;
    bool listening_ = false;
    bool shown_ = false;
    // The switches of a game this screen covers, given back when it closes.
    bool coveredBlockMode_ = true;
    bool coveredHintOn_ = false;
};

}  // namespace tutorial
