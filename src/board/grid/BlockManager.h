// The controller of one drawn board (a layout "UI/BoardLayoutN"): its n x n cells, the row
// clue labels at the left, the column clue labels at the top and the board background. The
// play screen sets it up for a record in the design's order:
//
//   auto* grid = layout->GetComponent<board::BlockManager>();
//   grid->SetPlayFlags(&modLogic.flags);       // else: fill mode, hint off, no tutorial
//   grid->SetBorderNum_H(game._h_num, fontSize);
//   grid->SetBorderNum_V(game._v_num, fontSize);
//   grid->SetBlocks(game._answer);
//   grid->SetBlockShow(game._blockTypes);
//   grid->SetEasyMode_X_Show(game._gameType, recordX, isLevel, game);
//   grid->Init_H_V_Images();
//   grid->Init_SetGray_H(game._h_nums);
//   grid->Init_SetGrey_V(game._v_nums);
//   grid->Init_SetBlockState(game._blockTypes);
//   grid->Set_Border_H_Empty(game._h_num, recordX, recordFinishedColumn);
//   grid->Set_Border_V_Empty(game._v_num, recordX, recordFinishedRow);
//
// Positions handed in and out are world space (board/grid/WorldSpace.h: canvas / 10, y up).
// A layout that does not hold n x n cells, n row labels and n column labels, or a clue list
// of the wrong length, is logged with the layout's name; the board then does what it can on
// the cells it has and never reads outside them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/grid/MainDirType.h"
#include "board/grid/PlayFlags.h"
#include "model/GameData.h"
#include "model/GameType.h"
#include "model/Grid.h"
#include "model/LineRuns.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {
class Graphic;
class Node;
class Text;
struct Sprite;
}  // namespace platform

namespace board {

class Block;

class BlockManager : public platform::Component {
  public:
    // Atlas and pictures of the cells' overlay (shared by all cells, loaded on first use).
    static constexpr const char* kOverlayAtlas = "Atlas/Game";
    static constexpr const char* kXPicture = "img_choose_no";
    static constexpr const char* kTipPicture = "btn_tips1";
    // Pre-placed X marks of an Easy practice or daily game.
    static constexpr int kEasyPrePlacedX = 20;
    // Seconds per world unit of distance, and the flash's steps.
    static constexpr double kFlashDelayPerUnit = 0.005;
    static constexpr double kFadeDelayPerUnit = 0.01;
    static constexpr double kFlashStepSeconds = 0.2;
    static constexpr float kFlashFactor = 1.2f;
    static constexpr double kHandOverSeconds = 1.0;
    // The faint tint of the hovered row and column (cells and their clue labels).
    static constexpr float kHoverTintAmount = 0.45f;

    using CellAction = std::function<void(int row, int column)>;
    using LineAction = std::function<void(int index)>;
    using QuickFinishAction =
        std::function<void(int row, int column, model::BlockType mark, bool filled)>;

    // ---- fields, in the design's order (the layout sets the first four) ----
    platform::Ref<platform::Node> V_num_tran;  // row clue labels, top to bottom
    platform::Ref<platform::Node> H_num_tran;  // column clue labels, left to right
    platform::Ref<platform::Graphic> BlockBg;
    std::vector<platform::Ref<platform::Node>> _Transformses;  // the 5 x 5 groups
    std::vector<Block*> _blocks_one_dimensional;               // row-major from the top-left
    model::Grid<Block*> _blocks_two_dimensional;
    std::vector<Block*> _blocks_x;  // cells empty in the solution, row-major
    std::vector<platform::Ref<platform::Graphic>> _H_Images, _V_Images;
    std::vector<platform::Ref<platform::Text>> _H_texts, _V_texts;
    std::vector<Block*> cur_select_block;
    std::vector<Block*> cur_select_block_valid;
    std::vector<std::string> v_strings;  // row clues as shown, numbers joined by " "
    std::vector<std::string> h_strings;  // column clues as shown, numbers joined by "\n"
    std::vector<model::LineRunMap> _v_coords;
    std::vector<model::LineRunMap> _h_coords;

    // ---- play flags (PlayFlags.h): read by the cells, owned by the play-state module ----
    void SetPlayFlags(const PlayFlags* flags);
    const PlayFlags& Flags() const;

    // ---- set-up, in this order ----
    void SetBorderNum_H(const std::vector<std::string>& _list, int fontSize);
    void SetBorderNum_V(const std::vector<std::string>& _list, int fontSize);
    void SetBlocks(const model::Grid<bool>& _bools);
    void SetBlockShow(const model::Grid<model::BlockType>& _blockTypes);
    void SetEasyMode_X_Show(model::GameType type, const CellAction& _action, bool isLevelMode,
                            const model::GameData& gameData);
    void Init_H_V_Images();
    void Init_SetGray_H(const std::vector<int>& _list);
    void Init_SetGrey_V(const std::vector<int>& _list);
    void Init_SetBlockState(const model::Grid<model::BlockType>& _blockTypes);
    void Set_Border_H_Empty(const std::vector<std::string>& _list, const CellAction& _action,
                            const LineAction& _h_index);
    void Set_Border_V_Empty(const std::vector<std::string>& _list, const CellAction& _action,
                            const LineAction& _v_index);

    // ---- during play ----
    void SetGreyNum_H(int column);
    void SetGreyNum_V(int row);
    void SetSingleNumColorGrey();
    bool JudgeFullTrue(const std::vector<model::Coords>& cells) const;
    // Centre of cell [row, column] in world space (zero outside the board).
    platform::Vec3 GetBlockPosition(int row, int column) const;
    int GetLength() const;

    // ---- selection and search of a stroke ----
    const std::vector<Block*>& Cur_Sele_Block() const { return cur_select_block; }
    const std::vector<Block*>& Cur_Sele_Block_Valid() const { return cur_select_block_valid; }
    void ClearSelectList();
    void SetCurSelectBlock(Block* _block, bool is_add);
    // Adds the cells of the line from the pressed cell that the pointer (world space) has
    // passed in direction dirType, and removes the others.
    void SearchBlock(model::Coords down_block_v2, platform::Vec3 cur_mouse_v3, MainDirType dirType);
    // Fades every highlighted cell back to `color_transparent` (0.1 s); the lists stay.
    void FadeSelection();
    void ChangeXorTip(bool isTip, bool isShow);

    // ---- finish effects ----
    void Finish_One_Row(int rowIndex, int j, const std::vector<bool>& data);
    void Finish_One_Column(int columnIndex, int rowIndex, const std::vector<bool>& data);
    void DoFinishAnim(int index, int posIndex, int data, bool row);
    void OnGameFinish(std::function<void()> _action);
    void QuickFinishGame(const QuickFinishAction& _action);

    // ---- helpers for the play screen and input ----
    // The cell [row, column], or null outside the board.
    Block* CellAt(int row, int column) const;
    // The cell whose slot contains the canvas point (lines between cells included), or null.
    Block* CellAtCanvasPoint(platform::Vec2 canvasPoint) const;
    // Faintly tints row `row`'s and column `column`'s cells and clue labels; -1 for either
    // clears that line. The previous hover is cleared first.
    void SetLineHover(int row, int column);
    int HoverRow() const { return hoverRow_; }
    int HoverColumn() const { return hoverColumn_; }

    // The overlay pictures, loaded once per board on first use (null when the atlas lacks
    // them; logged once).
    std::shared_ptr<const platform::Sprite> OverlayPicture(bool tip);

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void CollectCells();
    bool CheckLayout(int side, const char* what, int count) const;
    void WriteClues(bool row, const std::vector<std::string>& clues, int fontSize);
    void FinishEmptyLines(bool row, const std::vector<std::string>& clues,
                          const CellAction& recordX, const LineAction& recordLine);
    void MarkEmptyLine(int index, bool isRow, const CellAction& _action);
    void FinishLine(int index, int start, const std::vector<bool>& data, bool row);
    void GreyLabel(bool row, int index, platform::Color textColor);
    void ApplyLabelColor(bool row, int index);
    std::string GreyedClue(const std::string& shown, const model::LineRunMap& runs,
                           char separator) const;

    void RefreshFace(int row, int column);

    const PlayFlags* flags_ = nullptr;
    PlayFlags defaultFlags_;
    std::vector<bool> rowLabelFinished_, columnLabelFinished_;
    int hoverRow_ = -1;
    int hoverColumn_ = -1;
    std::shared_ptr<const platform::Sprite> s_X, s_Tip;
    bool overlayLogged_ = false;
    // Colours of the layout at rest, read when the board wakes.
    platform::Color labelRestColor_{1, 1, 1, 1};
    platform::Color labelTextColor_{0, 0, 0, 1};
    platform::Color faceRestColor_{1, 1, 1, 1};
};

}  // namespace board
