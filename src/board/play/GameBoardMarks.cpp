// The play screen's answers to the cells: a mark applied to the record with its line checks
// and their effects, a life lost or given back, the fill/X and hint switches and a hint used.
#include <algorithm>
#include <string>
#include <vector>

#include "board/dialogs/ReviveDialog.h"
#include "board/grid/BlockManager.h"
#include "board/play/GameBoard.h"
#include "board/play/HintShow.h"
#include "client/services/StatEvent.h"
#include "economy/CommonMod.h"
#include "economy/GetCoinDialog.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "levels/ModData.h"
#include "model/MarkRules.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"
#include "widgets/audio/AudioManager.h"

namespace board {

// ---- marks ----

void GameBoard::OnShowPreX(int row, int column) {
    // Not a change to keep: the crosses of empty lines are laid again from the clues, and
    // those of a finished line come with the stroke's own mark.
    session_.Record()._blockTypes.Set(row, column, model::BlockType::X);
}

// Only notes the frame of the change. The write itself comes from KeepChangedMarks, so a stroke
// over many cells need not save once per cell.
void GameBoard::NoteMarkChanged() {
    session_.NoteMarkChanged(GetEngine().GetTime().frameCount);
}

// Adds a finished column once. With 0 and 3 listed, a second call for 3 changes nothing, so the
// grid may repeat its report when a saved game is set up again.
void GameBoard::OnSet_H_Num(int column) {
    auto& list = session_.Record()._h_nums;
    if (std::find(list.begin(), list.end(), column) == list.end()) list.push_back(column);
}

void GameBoard::OnSet_V_Num(int row) {
    auto& list = session_.Record()._v_nums;
    if (std::find(list.begin(), list.end(), row) == list.end()) list.push_back(row);
}

// Takes one cell's mark into the record, i being the row and j the column, and then checks the two
// lines that cross there.
void GameBoard::OnBlockStateChage(BlockManager* board, int type, int i, int j) {
    if (board == nullptr || board != cut_blockManager) return;
    model::GameData& game = session_.Record();
    if (i < 0 || j < 0 || i >= game._size || j >= game._size) {
        foundation::Log(
            foundation::Format("GameBoard: a mark for the cell {0},{1} outside the board", i, j));
        return;
    }
    const auto mark = static_cast<model::BlockType>(type);
    // The record is changed before the line checks, because they judge the lines from it.
    game._blockTypes.Set(i, j, mark);
    NoteMarkChanged();
    // Only a black mark touches the player's answer; an X changes the shown mark and leaves the
    // answer as it was.
    if (mark == model::BlockType::Black) game._answer_our.Set(i, j, true);
    // Both results are stored before they are combined. Calling the two inside one || would skip
    // the column whenever the row had just been finished.
    const bool rowDone = DiffOurAnswser_H(i, j);
    const bool columnDone = DiffOurAnswser_V(i, j);
    widgets::AudioManager::PlaySfx("SoundEffect/Fill");
    // One sound is enough for a row and a column finished by the same mark, and a further mark in
    // a line already listed stays silent.
    if (rowDone || columnDone) widgets::AudioManager::PlaySfx("SoundEffect/LineFin");
}

// Answers whether the row was newly finished (its label greyed and its index listed now).
bool GameBoard::DiffOurAnswser_H(int i, int jIndex) {
    model::GameData& game = session_.Record();
    const model::LineCheck check = model::CheckAndFinishRow(game, i);
    // A line can be finished without being newly added, when its index is already listed. The grid
    // is then still told, but the label is not greyed again and the answer is false.
    if (!check.finished || cut_blockManager == nullptr) return check.newlyAdded;
    std::vector<bool> row;
    // The grid receives the row of the solution, not the player's marks.
    for (int c = 0; c < game._size; ++c) row.push_back(game._answer.At(i, c));
    cut_blockManager->Finish_One_Row(i, jIndex, row);
    // Coins start from the middle cell: column 5 in a board of 10, column 2 in a board of 5.
    AddCoinToPot(cut_blockManager->GetBlockPosition(i, game._size / 2));
    if (check.newlyAdded) cut_blockManager->SetGreyNum_V(i);
    return check.newlyAdded;
}

// The same steps as for a row with the axes swapped; the column goes first to Finish_One_Column
// and the label belongs to the H side.
bool GameBoard::DiffOurAnswser_V(int i, int j) {
    model::GameData& game = session_.Record();
    const model::LineCheck check = model::CheckAndFinishColumn(game, j);
    if (!check.finished || cut_blockManager == nullptr) return check.newlyAdded;
    std::vector<bool> column;
    for (int r = 0; r < game._size; ++r) column.push_back(game._answer.At(r, j));
    cut_blockManager->Finish_One_Column(j, i, column);
    AddCoinToPot(cut_blockManager->GetBlockPosition(game._size / 2, j));
    if (check.newlyAdded) cut_blockManager->SetGreyNum_H(j);
    return check.newlyAdded;
}

// ---- lives ----

void GameBoard::OnGameDataChange(BlockManager* board, int change) {
    if (board == nullptr || board != cut_blockManager) return;
    // The change is a difference, and the session answers with the resulting count. That count
    // feeds the hearts and opens the revive dialog at zero or below.
    const int life = session_.ChangeLife(change);
    lives_.SetLifeShow(life, false);
    if (life <= 0) OpenReviveDialog();
}

void GameBoard::OpenReviveDialog() {
    ReviveDialog::Show(session_.Record(), session_.TimeText());
}

// ---- switches ----

void GameBoard::OnToggleClick(bool isOn) {
    // The mode is stored before ChangeXorTip runs, since that method reads it to choose what the
    // grid shows.
    Flags()._isBlockMode = isOn;
    bool tips = Flags()._is_hint_on;
    // In fill mode the hint pictures also need hints left to show.
    if (isOn && tips) {
        levels::ModData* data = levels::ModData::Ins();
        tips = data != nullptr && data->HintNum() > 0;
    }
    ChangeXorTip(tips);
}

// Hint pictures need both the request and the hint switch. Otherwise the grid is told whether X
// mode is on: in fill mode it gets false, false and in X mode false, true.
void GameBoard::ChangeXorTip(bool istip) {
    if (cut_blockManager == nullptr) return;
    if (istip && Flags()._is_hint_on) {
        cut_blockManager->ChangeXorTip(true, true);
    } else {
        cut_blockManager->ChangeXorTip(false, !Flags()._isBlockMode);
    }
}

void GameBoard::OnHintToggleClick(bool isOn) {
    economy::CommonMod* items = economy::CommonMod::Ins();
    // A missing item module counts as zero coins, so hints cannot be switched on without it.
    const int coins = items != nullptr ? items->GetItemAmount(economy::ItemType::Coin) : 0;
    if (isOn && coins < kHintPrice) {
        widgets::CommonTip::Show(
            text::LocalizedUtil::T(text::LString::GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK));
        economy::GetCoinDialog::Show();
        // Switching back notifies, so this method runs again with false and clears the hint flags
        // and pictures. The return then keeps the outer call from setting them to on.
        if (_Toggle_hint) _Toggle_hint->SetIsOn(false);
        return;
    }
    if (_HintShow) _HintShow->Show(isOn);
    records::DataController::Ins()->isTip = isOn;
    // The flag must be set before ChangeXorTip, which would still see the old state otherwise.
    Flags()._is_hint_on = isOn;
    ChangeXorTip(isOn);
}

// Charges for a used hint and ends hint mode, so each hint has to be switched on anew; the price
// is checked at that moment, in OnHintToggleClick.
void GameBoard::OnHandleHintEvent(BlockManager* board) {
    if (board == nullptr || board != cut_blockManager) return;
    economy::CommonMod* items = economy::CommonMod::Ins();
    if (items != nullptr) items->ChangeItemAmount(economy::ItemType::Coin, -kHintPrice);
    if (_Toggle_hint) {
        // The change of the switch calls OnHintToggleClick by itself. Without a switch in the
        // layout the call is made directly, with the same effect.
        _Toggle_hint->SetIsOn(false);
    } else {
        OnHintToggleClick(false);
    }
    if (session_.Record()._gameType2 == model::GameType::Level) {
        // Read again after the charge, so the report gives the coins that are left.
        const int coins = items != nullptr ? items->GetItemAmount(economy::ItemType::Coin) : 0;
        client::StatEvent::Tip.Trigger(
            client::EventParameters{{TierName(session_.Record()._gameType), json::JToken("提示")},
                                    {"总数", json::JToken("提示")}});
        client::StatEvent::Use_Seek_Rune.Trigger(client::EventParameters{
            {foundation::Format("LV{0}", records::DataController::Ins()->SetData().curLevel),
             json::JToken(foundation::Format("剩余金币：{0}", coins))}});
    }
    widgets::AudioManager::PlaySfx("SoundEffect/Tip");
}

}  // namespace board
