/*
 * Runs a scripted lesson around a playable board. Opening the screen saves the covered game's
 * switches, the start button begins step 1, and each frame then moves the mask and tries to
 * advance. The handlers do not change the step themselves: they clear entries of wait_, and
 * RunSteps moves on when the current entry is clear. An entry cleared early stays clear, so its
 * step passes as soon as it is reached. Destroying the screen removes its event listeners, stops
 * the ring timer and gives the switches back.
 */
#include "tutorial/TutorialBoard.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "board/play/ModLogic.h"
#include "economy/ModAd.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/timer/Timer.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "tutorial/GameBoardTutorial.h"
#include "tutorial/TutorialWidgets.h"

namespace tutorial {

using foundation::EventCenter;
using foundation::EventDefine;

namespace {

// Null without a play module; callers then leave the switches alone.
board::PlayFlags* Flags() {
    board::ModLogic* logic = board::ModLogic::Ins();
    return logic != nullptr ? &logic->flags : nullptr;
}

// A list that is too short gives null, which SetFinger takes as "leave the hand where it is".
platform::Node* PositionOf(const std::vector<platform::Ref<platform::Node>>& list, size_t k) {
    return k < list.size() ? list[k].Get() : nullptr;
}

}  // namespace

// A missing screen module, a null from Cover and a std::runtime_error all become false. Other
// exceptions pass through to the caller.
bool TutorialBoard::Show() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("TutorialBoard: there is no screen module in the scene");
        return false;
    }
    try {
        return screens->Cover({kScreen}, false) != nullptr;
    } catch (const std::runtime_error& error) {
        foundation::Log(std::string("TutorialBoard: cannot open: ") + error.what());
        return false;
    }
}

void TutorialBoard::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("tipMessageText", tipMessageText);
    f.ComponentField("_toggle_game_mode", _toggle_game_mode);
    f.NodeField("end_pos_1", end_pos_1);
    f.NodeField("_mask_rect", _mask_rect);
    f.NodeField("_mask_transparent", _mask_transparent);
    f.NodeField("StartBlock", StartBlock);
    f.NodeField("MainBoard", MainBoard);
    f.NodeField("finger", finger);
    f.NodeField("H_Num_Obj", H_Num_Obj);
    f.NodeListField("fingerPos", fingerPos);
    f.NodeListField("stepMutex_obj", stepMutex_obj);
    // These three layout names lack the trailing underscore of their members.
    f.ComponentField("startBtn", startBtn_);
    f.ComponentField("skipBtn", skipBtn_);
    f.ComponentField("tap", tap_);
}

void TutorialBoard::Awake() {
    // Every step starts closed. Entry 10 is not consulted by RunSteps, which stops at the last
    // step.
    wait_.fill(true);
    if (startBtn_) startBtn_->onClick.AddListener(this, &TutorialBoard::OnStartBtnClick);
    if (skipBtn_) skipBtn_->onClick.AddListener(this, &TutorialBoard::OnSkipBtnClick);
}

void TutorialBoard::OnUIShow(const foundation::UIArgs& args) {
    SingleUiBehaviour<TutorialBoard>::OnUIShow(args);
    if (board::PlayFlags* flags = Flags()) {
        // Both switches are saved although only the hint is changed here, because the board's mode
        // switch later writes the shared _isBlockMode.
        coveredBlockMode_ = flags->_isBlockMode;
        coveredHintOn_ = flags->_is_hint_on;
        // The tutorial has no hints: a covered game's hint switch must not reach its cells.
        flags->_is_hint_on = false;
        flags->isInTutorial = true;
    }
    // Lets OnDestroy tell real saved values from the defaults, which must not overwrite a game's
    // switches.
    shown_ = true;
    if (finger) finger->SetActive(false);
    if (StartBlock) StartBlock->SetActive(true);
    if (MainBoard) MainBoard->SetActive(false);
    if (_mask_rect) _mask_rect->SetActive(true);
    if (_mask_transparent) _mask_transparent->SetActive(true);
    if (H_Num_Obj) H_Num_Obj->SetActive(false);
    // Locked until SwitchAllowed opens it, in steps 1, 6 and 8.
    if (_toggle_game_mode) _toggle_game_mode->SetInteractable(false);
    for (const auto& picture : stepMutex_obj) {
        if (picture) picture->SetActive(false);
    }
    Listen(true);
    if (economy::ModAd* ads = economy::ModAd::Ins()) ads->HideBanner();
}

void TutorialBoard::Listen(bool listen) {
    if (listen == listening_) return;
    listening_ = listen;
    if (listen) {
        EventCenter::AddListener(EventDefine::Tutorial_1, this, &TutorialBoard::OnWait2Change);
        EventCenter::AddListener(EventDefine::Tutorial_2, this, &TutorialBoard::OnWait3Change);
        return;
    }
    if (platform::Engine::Current() == nullptr) return;
    if (EventCenter::HasListeners(EventDefine::Tutorial_1)) {
        EventCenter::RemoveListener(EventDefine::Tutorial_1, this, &TutorialBoard::OnWait2Change);
    }
    if (EventCenter::HasListeners(EventDefine::Tutorial_2)) {
        EventCenter::RemoveListener(EventDefine::Tutorial_2, this, &TutorialBoard::OnWait3Change);
    }
}

void TutorialBoard::OnDestroy() {
    Listen(false);
    // The ring loop has no end of its own, so it is stopped with the screen.
    if (ring_) foundation::Timer::StopByThis(ring_);
    if (!shown_) return;
    if (board::PlayFlags* flags = Flags()) {
        flags->isInTutorial = false;
        // A game this screen covered plays on with the switches it shows.
        flags->_isBlockMode = coveredBlockMode_;
        flags->_is_hint_on = coveredHintOn_;
    }
}

void TutorialBoard::OnStartBtnClick() {
    // A second press finds step_ at 1 or more, so the script cannot restart.
    if (step_ != 0) return;
    if (StartBlock) StartBlock->SetActive(false);
    if (MainBoard) MainBoard->SetActive(true);
    StartTutorial();
}

// Calling front() on an empty container is undefined, so both the stack and its first page are
// checked. If either is empty, the screen stays open.
void TutorialBoard::OnSkipBtnClick() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    // The main menu is the first screen of the stack and keeps its group for good.
    if (screens == nullptr || screens->Pages.empty() || screens->Pages.front()->Groups.empty()) {
        foundation::Log("TutorialBoard: no main menu to return to");
        return;
    }
    screens->BackTo(screens->Pages.front()->Groups.front(), true);
}

void TutorialBoard::OnWait2Change(int rowIndex) {
    // Row 0 ends step 2 and row 3 ends step 5, but row 4 ends step 9, because steps 6 to 8 wait
    // for other things. A row finished ahead of its step clears the entry early.
    static constexpr int kStepOfRow[] = {2, 3, 4, 5, 9};
    if (rowIndex < 0 || rowIndex >= static_cast<int>(std::size(kStepOfRow))) return;
    wait_[kStepOfRow[rowIndex]] = false;
}

// The first event makes the count 1 and the second makes it 2, which ends step 7. The count runs
// from the first event on, whatever step is showing.
void TutorialBoard::OnWait3Change() {
    i += 1;
    if (i > 1) wait_[7] = false;
}

GameBoardTutorial* TutorialBoard::Board() const {
    return MainBoard ? MainBoard->GetComponent<GameBoardTutorial>() : nullptr;
}

// ---- the hand and the ring ----

void TutorialBoard::SetFinger(platform::Node* pos) {
    if (!finger) return;
    finger->SetActive(true);
    // The earlier step's tween may loop without end and would pull the hand away from its new
    // place, so it is killed before the move. The rotation returns to 0 for the next tilt.
    platform::TweenManagerOf(finger.Get()).Kill(finger.Get());
    if (pos != nullptr) finger->SetPosition(pos->Position());
    finger->SetRotation(0);
}

// Call SetFinger first, as the steps do: it kills the previous tween, so endless tilts do not pile
// up on the hand.
void TutorialBoard::RotateFinger() {
    if (!finger) return;
    platform::DORotate(finger.Get(), kFingerTilt, kFingerSeconds)
        ->SetLoops(-1, platform::LoopType::Yoyo);
    // The old loop must stop before its handle is overwritten, or it would run on with nothing
    // left to stop it.
    if (ring_) foundation::Timer::StopByThis(ring_);
    PP();
    platform::Ref<TutorialBoard> self = this;
    ring_ = foundation::Timer::LoopTask(
        [self] {
            if (self) self->PP();
        },
        kRingSeconds);
}

// Even counts show the ring and odd ones hide it. The count carries over from step to step, as
// StopRing does not reset it.
void TutorialBoard::PP() {
    if (tap_) {
        if (iflag % 2 == 0) {
            tap_->ShowRing();
        } else {
            tap_->HideRing();
        }
    }
    iflag += 1;
}

// The loop can be stopped while the ring is showing, so the ring is hidden explicitly. The cleared
// handle keeps later callers from stopping the same loop again.
void TutorialBoard::StopRing() {
    if (ring_) foundation::Timer::StopByThis(ring_);
    ring_ = {};
    if (tap_) tap_->HideRing();
}

bool TutorialBoard::RingShown() const {
    return tap_ && tap_->RingShown();
}

// ---- pictures and masks ----

void TutorialBoard::SetMutexObj(int k) {
    for (const auto& picture : stepMutex_obj) {
        if (picture) picture->SetActive(false);
    }
    if (k >= 1 && k <= static_cast<int>(stepMutex_obj.size()) && stepMutex_obj[k - 1]) {
        stepMutex_obj[k - 1]->SetActive(true);
    }
}

float TutorialBoard::MaskY(const platform::Node& mask) {
    return -mask.AnchoredPosition().y;
}

float TutorialBoard::MaskHeight(const platform::Node& mask) {
    return mask.SizeDelta().y;
}

// Only stores the target; AnimateMask moves the mask over the following frames. A new call during
// a move redirects it.
void TutorialBoard::SetMaskWhite(float posY, float verticalSize) {
    maskTargetY_ = posY;
    maskTargetH_ = verticalSize;
    maskMoving_ = true;
}

void TutorialBoard::AnimateMask() {
    if (!maskMoving_ || !_mask_rect) return;
    platform::Node& mask = *_mask_rect;
    float y = MaskY(mask);
    float h = MaskHeight(mask);
    // A tenth of the remaining way is covered per frame: from 0 towards 100, y goes to 10, 19,
    // 27.1. The 78.28 units from step 1's place to step 3's take 42 frames.
    y += (maskTargetY_ - y) * kMaskLerp;
    h += (maskTargetH_ - h) * kMaskLerp;
    // The shrinking moves would not arrive exactly, so the last unit is jumped. Only y is tested;
    // the height takes its target at the same moment.
    if (std::fabs(y - maskTargetY_) < kMaskSnap) {
        y = maskTargetY_;
        h = maskTargetH_;
        maskMoving_ = false;
    }
    mask.SetAnchoredPosition({mask.AnchoredPosition().x, -y});
    mask.SetSizeDelta({mask.SizeDelta().x, h});
    MarkDirty();
}

// Unlike the other mask this one jumps at once, so where a step sets it twice the later values are
// seen.
void TutorialBoard::SetMaskTtransparent(float posY, float verticalSize) {
    if (!_mask_transparent) return;
    platform::Node& mask = *_mask_transparent;
    mask.SetAnchoredPosition({mask.AnchoredPosition().x, -posY});
    mask.SetSizeDelta({mask.SizeDelta().x, verticalSize});
}

// ---- the script ----

void TutorialBoard::Update() {
    AnimateMask();
    if (step_ >= 1) RunSteps();
}

void TutorialBoard::StartTutorial() {
    step_ = 1;
    SetUpStep(step_);
    // Needed at once because set-up may already have cleared the wait, as SwitchAllowed does when
    // the layout has no switch.
    RunSteps();
}

// A step whose wait is already over ends at once and the next one starts in the same frame.
void TutorialBoard::RunSteps() {
    // The bound is tested first, so step 10 is never left and no step beyond it is set up.
    while (step_ < kSteps && !wait_[step_]) {
        // The moving mask is gone once step 8 ends; steps 9 and 10 run without it.
        if (step_ == 8 && _mask_rect) _mask_rect->SetActive(false);
        ++step_;
        SetUpStep(step_);
    }
}

void TutorialBoard::ShowText(std::string_view key) {
    if (tipMessageText) tipMessageText->SetText(text::LocalizedUtil::T(key));
}

// The switch may be changed once: the change ends the step and locks the switch again. The
// handler stays for the screen's life, so every later change locks it too.
void TutorialBoard::SwitchAllowed(int step) {
    // With no switch the player could not end the step, so its wait is cleared here.
    if (!_toggle_game_mode) {
        wait_[step] = false;
        return;
    }
    _toggle_game_mode->SetInteractable(true);
    platform::Ref<TutorialBoard> self = this;
    // Handlers add up over steps 1, 6 and 8. A change in step 6 also runs step 1's handler, which
    // clears an entry that is already clear.
    _toggle_game_mode->onValueChanged.AddListener([self, step](bool) {
        if (!self) return;
        self->wait_[step] = false;
        if (self->_toggle_game_mode) self->_toggle_game_mode->SetInteractable(false);
    });
}

// What a case does not touch carries over from the step before: step 5 keeps the hand hidden by
// step 4, and steps 7 and 8 keep step 6's hint.
void TutorialBoard::SetUpStep(int step) {
    using text::LString;
    switch (step) {
        case 1:
            ShowText(LString::Tutorial_Step_2);
            SetFinger(PositionOf(fingerPos, 0));
            SwitchAllowed(1);
            RotateFinger();
            // With y as the mask's middle, its top is near 237, just where the first of five rows
            // ends (391.5 - 156.6 = 234.9). Steps 3 to 6 each take about 156.6 off the height and
            // 78.3 off y, so the bottom stays near -432.7 and one more row is uncovered.
            SetMaskWhite(-97.87f, 669.65f);
            SetMaskTtransparent(400, 761);
            SetMutexObj(1);
            break;
        case 2:
            StopRing();
            ShowText(LString::Tutorial_Step_3);
            SetFinger(PositionOf(fingerPos, 1));
            if (tap_) tap_->HideRing();
            SetMutexObj(2);
            SetMaskTtransparent(-208, 579);
            // The hand glides to end_pos_1 and jumps back, without end. Steps 3 to 5 only hide it;
            // SetFinger in step 6 kills the tween.
            if (finger && end_pos_1) {
                platform::DOMove(finger.Get(), end_pos_1->Position(), kDragDemoSeconds)
                    ->SetLoops(-1, platform::LoopType::Restart);
            }
            break;
        case 3:
            ShowText(LString::Tutorial_Step_3);
            if (finger) finger->SetActive(false);
            SetMaskWhite(-176.15f, 513.1f);
            SetMaskTtransparent(490, 580);
            SetMutexObj(3);
            break;
        case 4:
            ShowText(LString::Tutorial_Step_5);
            SetMaskWhite(-254.8f, 355.8f);
            SetMaskTtransparent(524, 893);
            SetMutexObj(4);
            if (finger) finger->SetActive(false);
            break;
        case 5:
            ShowText(LString::Tutorial_Step_6);
            SetMaskWhite(-333, 199.27f);
            SetMaskTtransparent(447, 1047);
            SetMutexObj(5);
            break;
        // Waits for the mode switch instead of a row, so the hand and the ring come back.
        case 6:
            ShowText(LString::Tutorial_Step_4);
            SetMaskWhite(-411.35f, 42.705f);
            SetMaskTtransparent(150, 1260);
            SetFinger(PositionOf(fingerPos, 2));
            RotateFinger();
            SwitchAllowed(6);
            SetMutexObj(6);
            SetMaskTtransparent(270, 1400);
            break;
        case 7:
            StopRing();
            SetMutexObj(7);
            // Hidden since the screen opened; from here on it stays visible.
            if (H_Num_Obj) H_Num_Obj->SetActive(true);
            SetMaskTtransparent(255, 1050);
            if (finger) finger->SetActive(false);
            SetMaskTtransparent(370, 1206);
            break;
        case 8:
            SetMutexObj(8);
            if (finger) finger->SetActive(true);
            // The hand returns to step 1's place, for the last switch change.
            SetFinger(PositionOf(fingerPos, 0));
            RotateFinger();
            SwitchAllowed(8);
            SetMaskTtransparent(270, 1400);
            break;
        case 9:
            StopRing();
            ShowText(LString::Tutorial_Step_7);
            SetMutexObj(9);
            if (finger) finger->SetActive(false);
            SetMaskTtransparent(370, 1206);
            break;
        // The closing picture stays until the screen is closed, as no step follows.
        case 10:
            SetMutexObj(10);
            break;
        default:
            break;
    }
}

}  // namespace tutorial
