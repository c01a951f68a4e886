#include "board/play/input/BoardKeyboard.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "board/grid/Block.h"
#include "board/grid/BlockManager.h"
#include "board/grid/WorldSpace.h"
#include "board/play/GameBoard.h"
#include "board/play/input/BoardInputTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/PointerDispatcher.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Toggle.h"

namespace board {

namespace {

bool AnyDown(const platform::Input& in, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const char* k) { return in.KeyDownThisFrame(k); });
}

bool ShiftHeld(const platform::Input& in) {
    return in.KeyHeld("Left Shift") || in.KeyHeld("Right Shift");
}

// A world point just past the cell's centre, away from the stroke's first cell along the
// line's main axis (the stroke rule takes a cell once the pointer has passed its centre; on the
// first cell itself, downward).
platform::Vec3 PointPast(const BlockManager& grid, model::Coords from, model::Coords to) {
    constexpr float kPast = 0.5f;  // world units, well inside the 4-unit bubble threshold
    platform::Vec3 p = grid.GetBlockPosition(to.x, to.y);
    const int rows = to.x - from.x;
    const int columns = to.y - from.y;
    if (std::abs(columns) > std::abs(rows)) {
        p.x += columns > 0 ? kPast : -kPast;
    } else {
        p.y += rows < 0 ? kPast : -kPast;  // world y grows towards row 0
    }
    return p;
}

}  // namespace

void BoardKeyboard::Update() {
    const platform::Input& in = GetEngine().GetInput();
    const bool shift = ShiftHeld(in);
    // A held stroke ends with Shift let go even under a dialog, as a held mouse stroke ends
    // with its release.
    if (extending_ && !shift) {
        extending_ = false;
        if (GameBoard* held = GameBoard::Ins(); held != nullptr) held->StrokeRelease();
    }
    GameBoard* screen = BoardTakingInput();
    if (screen == nullptr) return;
    BlockManager& grid = *screen->CurrentBlockManager();
    if (grid_ != &grid) {
        // Another board: the cursor starts over at its first cell, hidden until a key asks.
        grid_ = &grid;
        cursor_ = {};
        shown_ = false;
        extending_ = false;
        HideRing();
    }
    if (extending_ && !screen->StrokeActive()) extending_ = false;  // the pointer took over

    if (in.KeyDownThisFrame("Left")) Move(*screen, grid, 0, -1, shift);
    if (in.KeyDownThisFrame("Right")) Move(*screen, grid, 0, 1, shift);
    if (in.KeyDownThisFrame("Up")) Move(*screen, grid, -1, 0, shift);
    if (in.KeyDownThisFrame("Down")) Move(*screen, grid, 1, 0, shift);
    if (AnyDown(in, {"Space", "Return", "Keypad Enter"})) PressAndRelease(*screen, grid);
    if (in.KeyDownThisFrame("X")) {
        if (platform::Toggle* mode = screen->ModeToggle()) mode->SetIsOn(!mode->IsOn());
    }
    if (in.KeyDownThisFrame("H")) {
        if (platform::Toggle* hint = screen->HintToggle()) hint->SetIsOn(!hint->IsOn());
    }
    if (AnyDown(in, {"=", "+", "Keypad +"})) screen->OnZoomInClick();
    if (AnyDown(in, {"-", "Keypad -"})) screen->OnZoomOutClick();
}

void BoardKeyboard::Move(GameBoard& screen, BlockManager& grid, int rows, int columns,
                         bool extend) {
    const int n = grid.GetLength();
    if (n <= 0) return;
    GetEngine().HidePointerUntilMoved();  // the keyboard plays: the mouse pointer is in the way
    if (!shown_) {
        // The first arrow shows the cursor where it is; the next ones move it.
        ShowRing(grid);
        return;
    }
    if (extend && !extending_ && !screen.StrokeActive()) {
        Block* first = grid.CellAt(cursor_.x, cursor_.y);
        if (first == nullptr) return;
        screen.OnPointerDown(&grid, grid.GetBlockPosition(cursor_.x, cursor_.y), cursor_);
        strokeStart_ = cursor_;
        extending_ = true;
    }
    cursor_.x = std::clamp(cursor_.x + rows, 0, n - 1);
    cursor_.y = std::clamp(cursor_.y + columns, 0, n - 1);
    ShowRing(grid);
    ScrollIntoView(screen, grid);
    if (extending_) screen.StrokeTo(PointPast(grid, strokeStart_, cursor_));
}

void BoardKeyboard::PressAndRelease(GameBoard& screen, BlockManager& grid) {
    if (screen.StrokeActive()) return;  // a held stroke (keys or pointer) ends by its own way
    if (!shown_) ShowRing(grid);
    if (grid.CellAt(cursor_.x, cursor_.y) == nullptr) return;
    screen.SetStrokeXOverride(false);
    screen.OnPointerDown(&grid, grid.GetBlockPosition(cursor_.x, cursor_.y), cursor_);
    screen.StrokeTo(PointPast(grid, cursor_, cursor_));
    screen.StrokeRelease();
}

void BoardKeyboard::ScrollIntoView(GameBoard& screen, BlockManager& grid) {
    const Block* cell = grid.CellAt(cursor_.x, cursor_.y);
    if (cell == nullptr) return;
    // Seen when a press at its centre would reach it: inside the mask, under no clue panel.
    const platform::Vec2 centre = board::WorldToCanvas(grid.GetBlockPosition(cursor_.x, cursor_.y));
    const platform::Node* hit = GetEngine().Pointers().Raycast(centre);
    if (hit != nullptr && hit->IsChildOf(cell->GetNode())) return;
    // Scroll value 0 shows the first cells, 1 the last: the cursor's share of the line.
    const int n = grid.GetLength();
    const auto share = [n](int k) { return n > 1 ? static_cast<float>(k) / (n - 1) : 0.0f; };
    if (platform::Scrollbar* h = screen.ScrollbarH()) h->SetValue(share(cursor_.y));
    if (platform::Scrollbar* v = screen.ScrollbarV()) v->SetValue(share(cursor_.x));
}

void BoardKeyboard::ShowRing(BlockManager& grid) {
    shown_ = true;
    Block* cell = grid.CellAt(cursor_.x, cursor_.y);
    if (cell == nullptr) return;
    platform::Node* node = ring_.Get();
    if (node == nullptr) {
        node = cell->GetNode()->CreateChild("KeyboardCursor");
        auto* shape = node->AddComponent<platform::Shape>();
        shape->SetColor({0, 0, 0, 0});
        shape->SetOutline(kRingWidth, platform::palette::kAccent);
        shape->SetCornerRadius(platform::metrics::kCellGroupRadius);
        shape->SetRaycastTarget(false);
        node->SetAnchors({0, 0}, {1, 1});
        node->SetSizeDelta({-2 * kRingInset, -2 * kRingInset});
        ring_ = node;
    }
    // Drawn last in the cell, over its marks and its highlight.
    node->SetParent(cell->GetNode());
    node->SetAsLastSibling();
    node->SetAnchoredPosition({0, 0});
    node->SetActive(true);
}

void BoardKeyboard::HideRing() {
    if (platform::Node* node = ring_.Get()) node->SetActive(false);
}

}  // namespace board
