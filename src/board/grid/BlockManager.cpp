/*
 * Binds a board's cells and clue labels to a puzzle record and keeps their marks and colours in
 * step during play. Awake finds the parts, sorts the cells into a row-major list and a grid, and
 * reads the resting colours that later repaints start from. Set-up then writes clues, solution and
 * marks into those parts; SetBlocks has to come before the steps that draw or store marks, because
 * it resets each cell. A cell's drawn picture and its own mark are set separately, and the run
 * check looks only at the own mark. Label colours are derived from the finished flags and the
 * hover position, so one function can repaint a label at any time.
 */
#include "board/grid/BlockManager.h"
#include "board/grid/GridLook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/grid/Block.h"
#include "board/grid/BoardLabels.h"
#include "foundation/core/Log.h"
#include "foundation/util/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"

namespace board {

namespace {

// The row and column a cell's name "{row}_{column}" gives, or none.
bool ParseCellName(const std::string& name, int& row, int& column) {
    // The extra %c catches trailing text: "3_12" converts two values and is accepted, "3_12a"
    // converts three and is refused. Negative numbers do parse, so the caller checks the range.
    char tail = 0;
    return std::sscanf(name.c_str(), "%d_%d%c", &row, &column, &tail) == 2;
}

std::string Replaced(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

}  // namespace

// These strings are the keys a layout template uses to set the fields, so renaming one breaks the
// templates that name it.
void BlockManager::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("V_num_tran", V_num_tran);
    f.NodeField("H_num_tran", H_num_tran);
    f.ComponentField("BlockBg", BlockBg);
    f.NodeListField("_Transformses", _Transformses);
}

// The label panels have to be known before the label colours are read, and the cells collected
// before the face colour is. The first row label supplies the resting colours for both row and
// column labels.
void BlockManager::Awake() {
    // The parts are found by the layout's structure when the template does not name them:
    // child 0 the grid, 1 the row clues, 2 the column clues. A layout nested in the play
    // screen's template cannot name them by path (paths resolve from the outer root).
    platform::Node* root = GetNode();
    platform::Node* grid = root->Child(0);
    if (!V_num_tran) V_num_tran = root->Child(1);
    if (!H_num_tran) H_num_tran = root->Child(2);
    if (!BlockBg && grid != nullptr) {
        if (platform::Node* background = grid->Find("BlockBg")) {
            BlockBg = background->GetComponent<platform::Graphic>();
        }
    }
    // Only direct children of the grid count as groups, and only when the template listed none.
    if (_Transformses.empty() && grid != nullptr) {
        for (const auto& child : grid->Children()) {
            if (child->Name().starts_with("Group")) _Transformses.push_back(child.get());
        }
    }
    CollectCells();
    ClearSelectList();
    const LabelParts firstLabel = LabelOf(V_num_tran.Get(), 0);
    if (firstLabel.background != nullptr) labelRestColor_ = firstLabel.background->GetColor();
    if (firstLabel.text != nullptr) labelTextColor_ = firstLabel.text->GetColor();
    if (!_blocks_one_dimensional.empty()) {
        platform::Node* face = _blocks_one_dimensional.front()->GetNode()->Find("UpperImg");
        if (auto* graphic = face != nullptr ? face->GetComponent<platform::Graphic>() : nullptr) {
            faceRestColor_ = graphic->GetColor();
        }
    }
}

// Places each cell by its name where possible and otherwise by layout order. Both containers are
// filled here, and the side of the grid built here is what GetLength reports from then on.
void BlockManager::CollectCells() {
    platform::Node* grid = GetNode()->Child(0);
    std::vector<Block*> found =
        grid != nullptr ? grid->GetComponentsInChildren<Block>(true) : std::vector<Block*>{};
    // Rounding to the nearest side keeps 100 cells at 10 despite floating-point error. A wrong
    // count still gives a board: 26 cells make a side of 5, and the one left without a free place
    // is dropped.
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(found.size()))));
    if (n * n != static_cast<int>(found.size())) {
        foundation::Log("BlockManager " + GetNode()->Name() + ": " + std::to_string(found.size()) +
                        " cells do not make a square board");
    }
    _blocks_one_dimensional.assign(static_cast<std::size_t>(n) * n, nullptr);
    std::size_t next = 0;
    for (Block* block : found) {
        int row = 0;
        int column = 0;
        // A name counts only if it lies on the board and its place is still free, so a duplicate
        // name is treated like an unnamed cell instead of replacing the first.
        const bool named = ParseCellName(block->GetNode()->Name(), row, column) && row >= 0 &&
                           column >= 0 && row < n && column < n &&
                           _blocks_one_dimensional[row * n + column] == nullptr;
        if (named) {
            _blocks_one_dimensional[row * n + column] = block;
        } else {
            // Unnamed cells fill the first free places in the order the layout holds them.
            while (next < _blocks_one_dimensional.size() && _blocks_one_dimensional[next]) ++next;
            if (next < _blocks_one_dimensional.size()) _blocks_one_dimensional[next] = block;
        }
    }
    // With the gaps gone, loops over this list need no null test. The grid can still hold null
    // when cells are short, which is why users of CellAt check its result.
    std::erase(_blocks_one_dimensional, nullptr);
    _blocks_two_dimensional = model::Grid<Block*>(n, nullptr);
    for (std::size_t index = 0; index < _blocks_one_dimensional.size(); ++index) {
        _blocks_two_dimensional.Set(static_cast<int>(index) / n, static_cast<int>(index) % n,
                                    _blocks_one_dimensional[index]);
    }
}

// The flags are not copied, so they must outlive their use by this board. Null brings back the
// built-in defaults.
void BlockManager::SetPlayFlags(const PlayFlags* flags) {
    flags_ = flags;
}

const PlayFlags& BlockManager::Flags() const {
    return flags_ != nullptr ? *flags_ : defaultFlags_;
}

int BlockManager::GetLength() const {
    return _blocks_two_dimensional.Size();
}

// The bounds test lets callers pass positions from clue runs or input without checking them first.
Block* BlockManager::CellAt(int row, int column) const {
    const int n = GetLength();
    if (row < 0 || column < 0 || row >= n || column >= n) return nullptr;
    return _blocks_two_dimensional.At(row, column);
}

// Only reports a mismatch. The callers here carry on regardless and limit their own loops to what
// exists.
bool BlockManager::CheckLayout(int side, const char* what, int count) const {
    if (count == side) return true;
    foundation::Log("BlockManager " + GetNode()->Name() + ": " + std::to_string(count) + " " +
                    what + " for a board of " + std::to_string(side));
    return false;
}

// ---- clue labels ----

void BlockManager::SetBorderNum_H(const std::vector<std::string>& _list, int fontSize) {
    WriteClues(false, _list, fontSize);
}

void BlockManager::SetBorderNum_V(const std::vector<std::string>& _list, int fontSize) {
    WriteClues(true, _list, fontSize);
}

// Starts a panel afresh: finished flags are cleared, texts written and colours put back to rest.
// Greying done earlier is lost, so it has to follow this call. The clue "2,1" becomes "2 1" for a
// row and two lines for a column.
void BlockManager::WriteClues(bool row, const std::vector<std::string>& clues, int fontSize) {
    // Rows read across ("2 1"), columns down, one number per line.
    std::vector<std::string>& shown = row ? v_strings : h_strings;
    platform::Node* panel = row ? V_num_tran.Get() : H_num_tran.Get();
    const int labels = LabelCount(panel);
    CheckLayout(GetLength(), row ? "row clues" : "column clues", static_cast<int>(clues.size()));
    CheckLayout(GetLength(), row ? "row labels" : "column labels", labels);
    (row ? rowLabelFinished_ : columnLabelFinished_)
        .assign(static_cast<std::size_t>(labels), false);
    shown.clear();
    for (int k = 0; k < static_cast<int>(clues.size()); ++k) {
        // The plain text is stored even for a clue without a label, so an index in this list stays
        // the line's index; GreyedClue later rebuilds the label from it.
        shown.push_back(Replaced(clues[k], ',', row ? ' ' : '\n'));
        if (k < labels) WriteLabel(LabelOf(panel, k), shown.back(), fontSize);
    }
    // This must follow the flag reset above, or a line finished in the previous record would keep
    // its grey.
    for (int k = 0; k < labels; ++k) ApplyLabelColor(row, k);
}

void BlockManager::Init_H_V_Images() {
    _H_Images.clear();
    _H_texts.clear();
    _V_Images.clear();
    _V_texts.clear();
    for (int k = 0; k < LabelCount(H_num_tran.Get()); ++k) {
        const LabelParts parts = LabelOf(H_num_tran.Get(), k);
        // A missing part is stored as null rather than skipped, so position k in these lists
        // remains label k.
        _H_Images.push_back(parts.background);
        _H_texts.push_back(parts.text);
    }
    for (int k = 0; k < LabelCount(V_num_tran.Get()); ++k) {
        const LabelParts parts = LabelOf(V_num_tran.Get(), k);
        _V_Images.push_back(parts.background);
        _V_texts.push_back(parts.text);
    }
}

void BlockManager::Init_SetGray_H(const std::vector<int>& _list) {
    for (int column : _list) GreyLabel(false, column, Look().color_fontGrey);
}

void BlockManager::Init_SetGrey_V(const std::vector<int>& _list) {
    for (int row : _list) GreyLabel(true, row, Look().color_fontGrey);
}

// Used both during play and for lines without filled cells. Its text grey is a palette colour,
// while the Init_ variants take theirs from the board's look.
void BlockManager::SetGreyNum_H(int column) {
    GreyLabel(false, column, platform::palette::kClueGrey);
}

void BlockManager::SetGreyNum_V(int row) {
    GreyLabel(true, row, platform::palette::kClueGrey);
}

void BlockManager::GreyLabel(bool row, int index, platform::Color textColor) {
    std::vector<bool>& finished = row ? rowLabelFinished_ : columnLabelFinished_;
    platform::Node* panel = row ? V_num_tran.Get() : H_num_tran.Get();
    if (index < 0 || index >= LabelCount(panel)) {
        foundation::Log("BlockManager " + GetNode()->Name() + ": no " + (row ? "row" : "column") +
                        " label " + std::to_string(index) + " to grey");
        return;
    }
    // Covers a call made before the clues were written, when the flag list is still too short to
    // index.
    if (finished.size() < static_cast<std::size_t>(LabelCount(panel))) {
        finished.resize(static_cast<std::size_t>(LabelCount(panel)), false);
    }
    // The flag has to be set before ApplyLabelColor runs, since that call would otherwise put the
    // text back to its resting colour.
    finished[index] = true;
    if (platform::Text* text = LabelOf(panel, index).text) text->SetColor(textColor);
    ApplyLabelColor(row, index);
}

void BlockManager::ApplyLabelColor(bool row, int index) {
    platform::Node* panel = row ? V_num_tran.Get() : H_num_tran.Get();
    const LabelParts parts = LabelOf(panel, index);
    if (parts.background == nullptr) return;
    const std::vector<bool>& finished = row ? rowLabelFinished_ : columnLabelFinished_;
    const bool isFinished = index < static_cast<int>(finished.size()) && finished[index];
    const bool hovered = row ? index == hoverRow_ : index == hoverColumn_;
    // The colour is built from the base each time, never from what is on screen, so repeated
    // hovers do not add up and a repaint without hover restores the label exactly.
    platform::Color color = isFinished ? Look().color_grey : labelRestColor_;
    if (hovered) color = Mixed(color, Look().color_selected, kHoverTintAmount);
    parts.background->SetColor(color);
    // A finished label keeps the text colour GreyLabel gave it, as the two callers of that
    // function use different greys.
    if (!isFinished && parts.text != nullptr) parts.text->SetColor(labelTextColor_);
}

// Rebuilds every clue text from the stored plain strings, so a number turns grey when its run is
// filled and returns to normal if a mark is taken away. The run maps stay empty in a tutorial, so
// there is nothing to compare then.
void BlockManager::SetSingleNumColorGrey() {
    if (Flags().isInTutorial) return;
    // Clues and run maps come from separate set-up calls and may differ in length; only lines that
    // have both are updated.
    const int rows = std::min<int>(static_cast<int>(_v_coords.size()), v_strings.size());
    for (int r = 0; r < rows; ++r) {
        if (platform::Text* text = LabelOf(V_num_tran.Get(), r).text) {
            text->SetText(GreyedClue(v_strings[r], _v_coords[r], ' '));
        }
    }
    const int columns = std::min<int>(static_cast<int>(_h_coords.size()), h_strings.size());
    for (int c = 0; c < columns; ++c) {
        if (platform::Text* text = LabelOf(H_num_tran.Get(), c).text) {
            text->SetText(GreyedClue(h_strings[c], _h_coords[c], '\n'));
        }
    }
}

// Matches numbers to runs by position, so the map's keys must count from 0 in clue order. For "2
// 1" with only run 1 filled, the 2 stays plain and the 1 is wrapped in grey.
std::string BlockManager::GreyedClue(const std::string& shown, const model::LineRunMap& runs,
                                     char separator) const {
    std::vector<int> filledRuns;
    for (const auto& [index, cells] : runs) {
        if (JudgeFullTrue(cells)) filledRuns.push_back(index);
    }
    std::string result;
    std::size_t start = 0;
    for (int position = 0;; ++position) {
        const std::size_t end = shown.find(separator, start);
        // For the last number `end` is npos, and substr cuts the oversized length at the end of
        // the string. An empty clue passes through once with an empty number.
        const std::string number = shown.substr(start, end - start);
        if (position > 0) result += separator;
        const bool grey =
            std::find(filledRuns.begin(), filledRuns.end(), position) != filledRuns.end();
        result += grey ? "<color=grey>" + number + "</color>" : number;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

// Looks at the cells' own marks, so a picture that is merely shown does not count. A position
// outside the board makes the run unfilled, and an empty list counts as filled.
bool BlockManager::JudgeFullTrue(const std::vector<model::Coords>& cells) const {
    for (const model::Coords& cell : cells) {
        const Block* block = CellAt(cell.x, cell.y);
        if (block == nullptr || block->m_type != model::BlockType::Black) return false;
    }
    return true;
}

// ---- cells ----

void BlockManager::SetBlocks(const model::Grid<bool>& _bools) {
    const int n = GetLength();
    // On a mismatch the cells beyond the solution stay empty in it.
    CheckLayout(n, "solution side", _bools.Size());
    _blocks_x.clear();
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            Block* block = CellAt(row, column);
            if (block == nullptr) continue;
            // The reset clears the own mark as well, so restored marks must be applied after this
            // call.
            block->ResetView();
            block->isBlack =
                row < _bools.Size() && column < _bools.Size() && _bools.At(row, column);
            block->i = row;
            block->j = column;
            // Collected in row-major order as the pool from which SetEasyMode_X_Show picks its
            // cells.
            if (!block->isBlack) _blocks_x.push_back(block);
        }
    }
    _v_coords.clear();
    _h_coords.clear();
    if (!Flags().isInTutorial) {
        _v_coords = model::ReadTestArr_V(_bools);
        _h_coords = model::ReadTestArr_H(_bools);
    }
    ClearSelectList();
}

// Draws the pictures only. The cells still take input until Init_SetBlockState gives them their
// own marks.
void BlockManager::SetBlockShow(const model::Grid<model::BlockType>& _blockTypes) {
    const int n = std::min(GetLength(), _blockTypes.Size());
    CheckLayout(GetLength(), "marks side", _blockTypes.Size());
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            if (Block* block = CellAt(row, column)) block->ShowMark(_blockTypes.At(row, column));
        }
    }
}

// The counterpart of SetBlockShow: it stores the marks without changing any picture, so both need
// the same grid for screen and state to agree.
void BlockManager::Init_SetBlockState(const model::Grid<model::BlockType>& _blockTypes) {
    const int n = std::min(GetLength(), _blockTypes.Size());
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            if (Block* block = CellAt(row, column)) block->m_type = _blockTypes.At(row, column);
        }
    }
}

// Gives a new game some X marks on cells that are empty in the solution. SetBlocks must have
// filled `_blocks_x` first.
void BlockManager::SetEasyMode_X_Show(model::GameType type, const CellAction& _action,
                                      bool isLevelMode, const model::GameData& gameData) {
    const auto& marks = gameData._blockTypes.Cells();
    const bool restored = std::find(marks.begin(), marks.end(), model::BlockType::X) != marks.end();
    // One X among the saved marks means the game was already under way, and placing more would
    // give away further cells.
    if (restored) return;
    const int count = static_cast<int>(_blocks_x.size());
    int wanted = 0;
    if (isLevelMode) {
        // Single precision, truncated, as the design computes it (3 and 55 give 16).
        const float share = static_cast<float>(gameData.numX) / 10.0f * static_cast<float>(count);
        wanted = static_cast<int>(share);
    } else if (type == model::GameType::Easy) {
        wanted = kEasyPrePlacedX;
    }
    // A small board may have fewer empty cells than wanted: with 12 of them, the Easy amount of 20
    // becomes 12.
    wanted = std::clamp(wanted, 0, count);
    for (int position : foundation::RandomUtil::GetRandomSequence(count, wanted)) {
        Block* block = _blocks_x[position];
        // Only the picture is set here. The cell counts as marked once Init_SetBlockState copies a
        // grid holding this X, so the callback should record the position before that.
        block->ShowMark(model::BlockType::X);
        if (_action) _action(block->i, block->j);
    }
}

void BlockManager::Set_Border_H_Empty(const std::vector<std::string>& _list,
                                      const CellAction& _action, const LineAction& _h_index) {
    FinishEmptyLines(false, _list, _action, _h_index);
}

void BlockManager::Set_Border_V_Empty(const std::vector<std::string>& _list,
                                      const CellAction& _action, const LineAction& _v_index) {
    FinishEmptyLines(true, _list, _action, _v_index);
}

// An empty clue string stands for a line without filled cells, which is finished from the start:
// its label is greyed, the line reported and its cells marked X. Where such a row and column
// cross, the cell is reported twice, so the callback must tolerate repeats.
void BlockManager::FinishEmptyLines(bool row, const std::vector<std::string>& clues,
                                    const CellAction& recordX, const LineAction& recordLine) {
    for (int k = 0; k < static_cast<int>(clues.size()) && k < GetLength(); ++k) {
        if (!clues[k].empty()) continue;
        if (row) {
            SetGreyNum_V(k);
        } else {
            SetGreyNum_H(k);
        }
        if (recordLine) recordLine(k);
        MarkEmptyLine(k, row, recordX);
    }
}

void BlockManager::MarkEmptyLine(int index, bool isRow, const CellAction& _action) {
    for (int k = 0; k < GetLength(); ++k) {
        const int row = isRow ? index : k;
        const int column = isRow ? k : index;
        if (_action) _action(row, column);
        if (Block* block = CellAt(row, column)) {
            // Hidden first, because the overlay can no longer be changed through ChangeXorTip once
            // the cell has its mark.
            block->ChangeXorTip(false, false);
            block->TakeMark(model::BlockType::X);
        }
    }
}

void BlockManager::ChangeXorTip(bool isTip, bool isShow) {
    for (Block* block : _blocks_one_dimensional) block->ChangeXorTip(isTip, isShow);
}

// Cells share the picture through this board's cache. A failed load is tried again on the next
// call, but the single log flag covers both pictures, so only the first failure is written.
std::shared_ptr<const platform::Sprite> BlockManager::OverlayPicture(bool tip) {
    std::shared_ptr<const platform::Sprite>& picture = tip ? s_Tip : s_X;
    if (!picture) {
        // The path joins atlas and picture name with "#", for example "Atlas/Game#btn_tips1" for
        // the hint.
        const std::string path = std::string(kOverlayAtlas) + "#" + (tip ? kTipPicture : kXPicture);
        picture = GetEngine().GetAssets().LoadSprite(path);
        if (!picture && !overlayLogged_) {
            overlayLogged_ = true;
            foundation::Log("BlockManager: no overlay picture " + path);
        }
    }
    return picture;
}

}  // namespace board
