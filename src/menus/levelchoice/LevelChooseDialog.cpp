/*
 * Keeps the level grid and its locate arrow in step with the player's records. The cells are
 * refilled when the screen is shown or resumed, while the arrow is checked on each update.
 * UpdateArrow stores its state in listenIndex and the button reads that same value, so a tap
 * scrolls the way the arrow was last turned.
 */
#include "menus/levelchoice/LevelChooseDialog.h"

#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "menus/levelchoice/LevelCell.h"
#include "menus/levelchoice/Snapper.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListView.h"
#include "records/DataController.h"

namespace menus {

void LevelChooseDialog::Show() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("LevelChooseDialog: there is no screen module in the scene");
        return;
    }
    // A page of its own: the menu and the tier choice beneath are hidden, not drawn under it.
    screens->Cover({kScreen}, false);
}

void LevelChooseDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("LevelScroller", LevelScroller);
    f.ComponentField("Snapper", Snapper);
    f.NodeField("Locate", Locate);
    f.ComponentField("LocateBtn", locateBtn_);
}

void LevelChooseDialog::Awake() {
    if (locateBtn_) locateBtn_->onClick.AddListener(this, &LevelChooseDialog::OnButtonClick);
    if (LevelScroller) {
        // PageCurRow and LocateStateFor divide by this same constant; a different column count
        // here would make their rows wrong.
        LevelScroller->SetColumns(kLevelColumns);
    } else {
        foundation::Log("LevelChooseDialog " + GetNode()->Path() + ": no level grid");
    }
}

void LevelChooseDialog::OnDestroy() {
    if (locateBtn_) locateBtn_->onClick.RemoveListener(this, &LevelChooseDialog::OnButtonClick);
    // The turn acts on the Locate node and must not run on after the dialog is gone.
    if (btn_locate) btn_locate->Kill();
}

void LevelChooseDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    // The items are set before the scroll is scheduled, so the grid has its rows by the time it
    // moves.
    RefreshLevels();
    // Showing the screen again within the delay drops the earlier wait, leaving one pending
    // scroll.
    openScroll_.Stop();
    openScroll_ = StartRoutine(ScrollToCurrentSoon());
}

platform::Routine LevelChooseDialog::ScrollToCurrentSoon() {
    co_await platform::WaitReal(kOpenScrollDelay);
    GOtoPageCur();
}

void LevelChooseDialog::OnUIResume(bool fromCover) {
    UIBehaviour::OnUIResume(fromCover);
    // A game played from here, or a start refused, changed the records the cells show.
    RefreshLevels();
}

void LevelChooseDialog::RefreshLevels() {
    if (!LevelScroller) return;
    LevelScroller->SetItems<records::LevelInfomation>(
        records::DataController::Ins()->LevelInfomation().infos,
        [](platform::Node* cell, const records::LevelInfomation& info, int) {
            if (LevelCell* shown = cell->GetComponent<LevelCell>()) shown->UpdateCell(cell, info);
        });
}

void LevelChooseDialog::ScrollToRow(int row) {
    if (LevelScroller) LevelScroller->ScrollToRow(row, LevelScroller->ViewHeight() / 10);
}

void LevelChooseDialog::GOtoPageCur() {
    // With curMaxLevel at 50 the row is 50 / 4 - 3 = 9, while level 50 itself sits in row 12.
    ScrollToRow(PageCurRow(records::DataController::Ins()->SetData().curMaxLevel));
}

void LevelChooseDialog::GOtoPageBeg() {
    ScrollToRow(0);
}

void LevelChooseDialog::OnButtonClick() {
    if (listenIndex == kLocateTop) {
        GOtoPageBeg();
    } else {
        GOtoPageCur();
    }
}

void LevelChooseDialog::Update() {
    UpdateArrow();
}

void LevelChooseDialog::UpdateArrow() {
    if (!Snapper) return;
    const int middle = Snapper->MiddleIndex();
    // A negative index means no middle item, and the arrow keeps its state.
    if (middle < 0) return;
    // With curMaxLevel at 50 (row 12), middle item 20 is in row 5: 7 rows from the level but 5
    // from the top, so the state is kLocateTop. Item 30, in row 7, gives kLocateCurrentBelow.
    const LocateState state =
        LocateStateFor(middle, records::DataController::Ins()->SetData().curMaxLevel);
    // Without this test each update would start the turn afresh.
    if (state == listenIndex) return;
    listenIndex = state;
    // The old turn is stopped first so that two tweens do not rotate the same node.
    if (btn_locate) btn_locate->Kill();
    btn_locate = nullptr;
    if (Locate) {
        btn_locate = platform::DORotate(Locate.Get(), LocateAngle(state), kArrowTurnSeconds)
                         ->SetRealTime(true);
    }
}

}  // namespace menus
