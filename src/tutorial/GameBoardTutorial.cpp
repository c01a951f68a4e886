/*
 * Builds one fixed puzzle on the layout's grid and plays it through the grid's events. Start fills
 * the model, the cells and the listeners; a press event begins a stroke, Update follows or
 * releases it, and BlockState events bring marks back, which update the model and test their row
 * and column. Once the model judges the puzzle done, new strokes are refused, the finish dialog
 * opens and the grid's finish callback hands the picture over to it. The listeners are bound to
 * this component, so they are removed when it is destroyed.
 */
#include "tutorial/GameBoardTutorial.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/dialogs/FinishDialog.h"
#include "board/grid/BlockManager.h"
#include "board/play/ModLogic.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/timer/Timer.h"
#include "levels/ModData.h"
#include "model/MarkRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace tutorial {

using foundation::EventCenter;
using foundation::EventDefine;

namespace {

// Without a play module a default camera does the conversion, so callers need no null check.
board::WorldCamera Camera() {
    board::ModLogic* logic = board::ModLogic::Ins();
    return logic != nullptr ? logic->_main_camera : board::WorldCamera{};
}

}  // namespace

void GameBoardTutorial::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("_ori_Img", _ori_Img);
    f.ComponentField("_Toggle", _Toggle);
    f.NodeField("_BlockManager", _BlockManager);
    f.NodeField("_BG", _BG);
}

// With a play module the tutorial shares its flags with any covered game; without one it uses a
// private set. The choice is made anew at each call.
board::PlayFlags& GameBoardTutorial::Flags() {
    board::ModLogic* logic = board::ModLogic::Ins();
    return logic != nullptr ? logic->flags : fallbackFlags_;
}

// The board area is first shown by the tutorial's start button; the layout inside it has
// collected its cells by then.
void GameBoardTutorial::Start() {
    if (!hasGame_) SetUp();
}

// The two things that can fail, reading the puzzle and finding the grid, are checked before
// anything is filled. On failure hasGame_ stays false, no listener is added and later marks are
// ignored.
void GameBoardTutorial::SetUp() {
    levels::ModData* data = levels::ModData::Ins();
    std::optional<model::GameData> game =
        data != nullptr ? data->BuildFixedGame(model::GameType::Begin, kPuzzleEntry) : std::nullopt;
    if (!game.has_value()) {
        foundation::Log("GameBoardTutorial: the tutorial puzzle cannot be read; no board");
        return;
    }
    cut_blockManager = _BlockManager ? _BlockManager->GetComponent<board::BlockManager>() : nullptr;
    if (cut_blockManager == nullptr) {
        foundation::Log("GameBoardTutorial: the layout has no BlockManager; no board");
        return;
    }
    // The model must be in place before the grid calls below, because the callbacks given to them
    // write into cut_game.
    cut_game = std::move(*game);
    hasGame_ = true;
    board::BlockManager* grid = cut_blockManager;
    grid->SetPlayFlags(&Flags());
    // Shared by three of the calls below, so an X the grid reports through any of them is also
    // recorded in the model.
    auto recordX = [this](int row, int column) { OnShowPreX(row, column); };
    grid->SetBorderNum_H(cut_game._h_num, kClueFontSize);
    grid->SetBorderNum_V(cut_game._v_num, kClueFontSize);
    grid->SetBlocks(cut_game._answer);
    grid->SetBlockShow(cut_game._blockTypes);
    grid->SetEasyMode_X_Show(cut_game._gameType, recordX, false, cut_game);
    grid->Init_H_V_Images();
    grid->Init_SetGray_H(cut_game._h_nums);
    grid->Init_SetGrey_V(cut_game._v_nums);
    grid->Init_SetBlockState(cut_game._blockTypes);
    grid->Set_Border_H_Empty(cut_game._h_num, recordX, [this](int column) { OnSet_H_Num(column); });
    grid->Set_Border_V_Empty(cut_game._v_num, recordX, [this](int row) { OnSet_V_Num(row); });
    // Listening starts after the grid is filled, so events raised during the filling do not reach
    // this board.
    ListenToEvents(true);
    // The switch shows what the cells will do from the first stroke on.
    if (_Toggle) OnToggleClick(_Toggle->IsOn());
    ShowPicture();
}

// The sprite's name is the puzzle's textureId in decimal, so id 7 asks for "7". A missing sprite
// is only logged. Either way the image starts hidden, until ShowFinshBoard reveals it.
void GameBoardTutorial::ShowPicture() {
    if (!_ori_Img) return;
    levels::ModData* data = levels::ModData::Ins();
    auto atlas = data != nullptr ? data->GetLevelAtlas(model::GameType::Begin) : nullptr;
    auto picture =
        atlas != nullptr ? atlas->GetSprite(std::to_string(cut_game.textureId)) : nullptr;
    if (picture != nullptr) {
        _ori_Img->SetSprite(picture);
    } else {
        foundation::Log(foundation::Format("GameBoardTutorial: no picture {0} in Atlas/Begin",
                                           cut_game.textureId));
    }
    _ori_Img->GetNode()->SetActive(false);
}

void GameBoardTutorial::ListenToEvents(bool listen) {
    // Repeated calls with the same value do nothing, so each handler is added once and removed
    // once.
    if (listen == listening_) return;
    listening_ = listen;
    using PointerHandler =
        void (GameBoardTutorial::*)(board::BlockManager*, platform::Vec3, model::Coords);
    // OnPointerDown is overloaded, since the header also brings in the Component version. The
    // typed pointer picks the board version, and the same value serves for adding and removing.
    const PointerHandler pointer = &GameBoardTutorial::OnPointerDown;
    if (listen) {
        if (_Toggle) _Toggle->onValueChanged.AddListener(this, &GameBoardTutorial::OnToggleClick);
        EventCenter::AddListener(EventDefine::BlockState, this,
                                 &GameBoardTutorial::OnBlockStateChage);
        EventCenter::AddListener(EventDefine::BlockPos_v3, this, pointer);
        return;
    }
    if (_Toggle) _Toggle->onValueChanged.RemoveListener(this, &GameBoardTutorial::OnToggleClick);
    // The engine's event table may be gone already when the screen dies with the engine.
    if (platform::Engine::Current() == nullptr) return;
    if (EventCenter::HasListeners(EventDefine::BlockState)) {
        EventCenter::RemoveListener(EventDefine::BlockState, this,
                                    &GameBoardTutorial::OnBlockStateChage);
    }
    if (EventCenter::HasListeners(EventDefine::BlockPos_v3)) {
        EventCenter::RemoveListener(EventDefine::BlockPos_v3, this, pointer);
    }
}

void GameBoardTutorial::OnDestroy() {
    ListenToEvents(false);
}

// ---- strokes: the play screen's, without the count bubble and the win check on release ----

void GameBoardTutorial::Update() {
    CalcCurMainDir();
}

// The stroke is polled once a frame: a held pointer extends it, a release ends it, and a frame
// with neither leaves it active.
void GameBoardTutorial::CalcCurMainDir() {
    if (!stroke.Active()) return;
    const platform::Input& input = GetEngine().GetInput();
    if (input.PointerHeld()) {
        // The stroke works in world coordinates, while the input gives the pointer in canvas ones.
        StrokeTo(Camera().ScreenToWorldPoint(input.PointerCanvasPosition()));
    } else if (input.PointerReleasedThisFrame()) {
        StrokeRelease();
    }
}

void GameBoardTutorial::OnPointerDown(board::BlockManager* board, platform::Vec3 _down_pos,
                                      model::Coords _down_coords) {
    // Presses on another board's grid are ignored, and so is any press after the finish.
    if (board == nullptr || board != cut_blockManager || finished_) return;
    stroke.Press(*board, _down_pos, _down_coords);
}

void GameBoardTutorial::StrokeTo(platform::Vec3 worldPointer) {
    if (!stroke.Active() || cut_blockManager == nullptr) return;
    stroke.Follow(*cut_blockManager, worldPointer);
}

void GameBoardTutorial::StrokeRelease() {
    if (!stroke.Active()) return;
    // With no grid to release on, the press is simply dropped.
    if (cut_blockManager == nullptr) {
        stroke.down_pos = {};
        return;
    }
    stroke.Release(*cut_blockManager);
}

// ---- marks ----

void GameBoardTutorial::OnShowPreX(int row, int column) {
    cut_game._blockTypes.Set(row, column, model::BlockType::X);
}

// The H list holds column numbers and the V list below holds row numbers. A repeated report adds
// nothing: column 3 told twice is stored once.
void GameBoardTutorial::OnSet_H_Num(int column) {
    auto& list = cut_game._h_nums;
    if (std::find(list.begin(), list.end(), column) == list.end()) list.push_back(column);
}

void GameBoardTutorial::OnSet_V_Num(int row) {
    auto& list = cut_game._v_nums;
    if (std::find(list.begin(), list.end(), row) == list.end()) list.push_back(row);
}

// The order matters: the mark enters the model first, then its row and column are checked against
// it, and the whole puzzle last, as one mark can finish a line and the puzzle together.
void GameBoardTutorial::OnBlockStateChage(board::BlockManager* board, int type, int i, int j) {
    if (board == nullptr || board != cut_blockManager || !hasGame_) return;
    if (i < 0 || j < 0 || i >= cut_game._size || j >= cut_game._size) {
        foundation::Log(foundation::Format(
            "GameBoardTutorial: a mark for the cell {0},{1} outside the board", i, j));
        return;
    }
    const auto mark = static_cast<model::BlockType>(type);
    cut_game._blockTypes.Set(i, j, mark);
    if (mark == model::BlockType::Black) cut_game._answer_our.Set(i, j, true);
    DiffOurAnswser_H(i);
    DiffOurAnswser_V(j);
    // Without the finished_ test, marks that arrive after the finish would open the dialog again.
    if (!finished_ && model::JudgeGameDone(cut_game)) ShowFinshBoard();
}

// The grid's row finish and the Tutorial_1 broadcast run each time the check reports the row
// finished, so a listener must bear repeats; only the greying of the clue is limited to the first
// time.
void GameBoardTutorial::DiffOurAnswser_H(int i) {
    const model::LineCheck check = model::CheckAndFinishRow(cut_game, i);
    if (!check.finished) return;
    std::vector<bool> row;
    for (int c = 0; c < cut_game._size; ++c) row.push_back(cut_game._answer.At(i, c));
    if (cut_blockManager != nullptr) {
        cut_blockManager->Finish_One_Row(i, 0, row);
        // A row's clue belongs to the V border, hence a row number goes to SetGreyNum_V; a
        // column's goes to SetGreyNum_H.
        if (check.newlyAdded) cut_blockManager->SetGreyNum_V(i);
    }
    EventCenter::Broadcast(EventDefine::Tutorial_1, i);
}

// A finished column only records its marks: its cells show them as their rows finish.
void GameBoardTutorial::DiffOurAnswser_V(int j) {
    const model::LineCheck check = model::CheckAndFinishColumn(cut_game, j);
    if (check.newlyAdded && cut_blockManager != nullptr) cut_blockManager->SetGreyNum_H(j);
}

// The mode flag takes the switch's value and the grid's tip the opposite one. SetUp calls this
// directly too, so both agree with the switch before its first change.
void GameBoardTutorial::OnToggleClick(bool isOn) {
    Flags()._isBlockMode = isOn;
    if (cut_blockManager != nullptr) cut_blockManager->ChangeXorTip(false, !isOn);
}

// ---- the finish ----

void GameBoardTutorial::ShowFinshBoard() {
    // Set before the dialog opens, so that presses and marks arriving meanwhile neither start a
    // stroke nor finish the board twice.
    finished_ = true;
    stroke.down_pos = {};
    // This picture fills the time until the grid's finish callback, when HandOver swaps it for the
    // dialog's image.
    if (_ori_Img) _ori_Img->GetNode()->SetActive(true);
    if (_BG) {
        for (const auto& child : _BG->Children()) child->SetActive(false);
    }
    // The switch lies above the masks, outside the background: it goes with it.
    if (_Toggle) _Toggle->GetNode()->SetActive(false);
    board::FinishDialog::Show(cut_game, true, "");
    if (cut_blockManager == nullptr) return;
    // The callback may outlive this component, so it holds a Ref and tests it before use; a
    // captured `this` could dangle.
    platform::Ref<GameBoardTutorial> self = this;
    cut_blockManager->OnGameFinish([self] {
        if (self) self->HandOver();
    });
}

// The dialog's image is switched on before the local one goes off, and then the dialog zooms. With
// no dialog, only the local picture is hidden.
void GameBoardTutorial::HandOver() {
    board::ModLogic* logic = board::ModLogic::Ins();
    board::FinishDialog* dialog = logic != nullptr ? logic->FinishDialog.Get() : nullptr;
    if (dialog != nullptr && dialog->finish_img) dialog->finish_img->GetNode()->SetActive(true);
    if (_ori_Img) _ori_Img->GetNode()->SetActive(false);
    if (dialog != nullptr) dialog->DoMoveAndZoomIn();
}

void GameBoardTutorial::QuickFinishGame() {
    if (cut_blockManager == nullptr || !hasGame_ || finished_) return;
    board::BlockManager* grid = cut_blockManager;
    grid->QuickFinishGame([this, grid](int row, int column, model::BlockType mark, bool filled) {
        // Written before the call below, which itself sets _answer_our only for Black marks and
        // may judge the puzzle done at once.
        cut_game._answer_our.Set(row, column, filled);
        cut_game._blockTypes.Set(row, column, mark);
        // Taking the ordinary path makes finished rows broadcast and the dialog open just as in
        // play.
        OnBlockStateChage(grid, static_cast<int>(mark), row, column);
    });
}

}  // namespace tutorial
