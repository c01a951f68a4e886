// The play screen's celebrations: coins towards the saving pot for a finished line, the finish
// sequence with its hand-over to the finish dialog, and the quick finish.
#include <string>

#include "board/dialogs/FinishDialog.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "board/play/ModLogic.h"
#include "economy/CommonMod.h"
#include "economy/pot/SavingPotMod.h"
#include "foundation/core/Log.h"
#include "foundation/timer/Timer.h"
#include "foundation/util/Random.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"

namespace board {

// Runs for a finished line but pays only by chance: at 0.3 about three calls in ten go on, each
// worth 5 coins, which averages 1.5 coins a line.
void GameBoard::AddCoinToPot(platform::Vec3 target) {
    if (!foundation::Utils::GetRandom(kPotCoinChance)) return;
    // This is only the picture of the coins flying. The money is added by the timer below, even
    // when there is nothing to animate.
    if (economy::CommonMod* items = economy::CommonMod::Ins(); items != nullptr && savingPotBtn) {
        items->FlyCoins(ModLogic::Ins() != nullptr
                            ? ModLogic::Ins()->_main_camera.WorldToCanvas(target)
                            : WorldCamera{}.WorldToCanvas(target),
                        savingPotBtn.Get(), kPotCoinPictures);
    }
    // The timer holds a reference to the pot and not to the screen, which may be closed within
    // that second. The money is then still added and only the pulse is skipped.
    platform::Ref<platform::Node> pot = savingPotBtn;
    foundation::Timer::Schedule(
        [pot] {
            if (auto* savings = economy::SavingPotMod::Ins()) savings->AddMoney(kPotCoinsPerLine);
            if (!pot) return;
            // Two lines may finish together, so a pulse still running is stopped before the pot
            // jumps to 1.1 and shrinks back to 1.0.
            platform::TweenManagerOf(pot.Get()).Kill(pot.Get());
            pot->SetLocalScale({1.1f, 1.1f});
            platform::DOScale(pot.Get(), 1.0f, 0.2);
        },
        kCoinFlightSeconds);
}

void GameBoard::ShowFinshBoard() {
    // Set first: from here the clock, the saves of changed marks and new presses are all refused.
    finished_ = true;
    OnZoomOutClick();
    OnZoomOutClick();
    if (_ori_Img) _ori_Img->GetNode()->SetActive(true);
    if (_BG) {
        for (const auto& child : _BG->Children()) child->SetActive(false);
    }
    // The dialog has to be opened before the grid's finish animation is started, because HandOver
    // looks it up when that animation reports back.
    FinishDialog::Show(session_.Record(), false, session_.TimeText());
    if (cut_blockManager == nullptr) return;
    // The callback may come after the screen is gone, so it holds a reference it can test instead
    // of a bare this.
    platform::Ref<GameBoard> self = this;
    cut_blockManager->OnGameFinish([self] {
        if (self) self->HandOver();
    });
}

// The picture passes from the board to the finish dialog, which then moves it into place.
void GameBoard::HandOver() {
    ModLogic* logic = ModLogic::Ins();
    FinishDialog* dialog = logic != nullptr ? logic->FinishDialog.Get() : nullptr;
    // The dialog's picture is switched on before the board's goes off, and only then does the move
    // begin, so the picture does not vanish in between.
    if (dialog != nullptr && dialog->finish_img) dialog->finish_img->GetNode()->SetActive(true);
    if (_ori_Img) _ori_Img->GetNode()->SetActive(false);
    if (dialog != nullptr) dialog->DoMoveAndZoomIn();
}

void GameBoard::QuickFinishGame() {
    if (cut_blockManager == nullptr || !hasGame_ || finished_) return;
    BlockManager* grid = cut_blockManager;
    cut_blockManager->QuickFinishGame(
        [this, grid](int row, int column, model::BlockType mark, bool filled) {
            model::GameData& game = session_.Record();
            // The fill has to be written here in both directions, since OnBlockStateChage only
            // ever sets it to true, for a black mark.
            game._answer_our.Set(row, column, filled);
            game._blockTypes.Set(row, column, mark);
            OnBlockStateChage(grid, static_cast<int>(mark), row, column);
        });
}

}  // namespace board
