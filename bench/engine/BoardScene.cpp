/*
 * Builds a fixed 20 x 20 board out of engine nodes, the same on each call, so that timings taken
 * on it can be compared. Nodes are laid out by Place in canvas units: the board under the engine's
 * root, then the cells, the grid lines over them and the clue labels beside them. The order
 * matters, since the optional tweens find their cells by child index.
 */
#include "BoardScene.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

constexpr int kSide = 20;
constexpr float kCell = 44;        // canvas units
constexpr float kClueSpace = 160;  // left and top clue panels

// With both anchors and the pivot at zero, x and y are a plain offset from the parent's corner and
// w and h are the full size.
Node* Place(Node* parent, const std::string& name, float x, float y, float w, float h) {
    Node* node = parent->CreateChild(name);
    node->SetAnchors({0, 0}, {0, 0});
    node->SetPivot({0, 0});
    node->SetAnchoredPosition({x, y});
    node->SetSizeDelta({w, h});
    return node;
}

}  // namespace

Node* BuildBoardScene(Engine& engine, bool tweens) {
    Node* board = Place(engine.Root(), "Board", 60, 400, kClueSpace + kSide * kCell,
                        kClueSpace + kSide * kCell);
    Node* cells = Place(board, "Cells", kClueSpace, kClueSpace, kSide * kCell, kSide * kCell);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            Node* cell = Place(cells, "Cell" + std::to_string(row * kSide + column), column * kCell,
                               row * kCell, kCell, kCell);
            auto* image = cell->AddComponent<Image>();
            // Inks one cell in five, shifted a column per row: columns 0, 5, 10, 15 in row 0, then
            // 1, 6, 11, 16 in row 1.
            image->SetColor((row * 7 + column * 3) % 5 == 0 ? palette::kInk : palette::kSurface);
        }
    }
    // Runs to kSide inclusive, as 20 cells need 21 lines to close both edges.
    for (int line = 0; line <= kSide; ++line) {
        const bool major = line % 5 == 0;
        const float width = major ? 4 : 2;
        const Color color = major ? palette::kGridLineMajor : palette::kGridLine;
        Node* across = Place(cells, "Row" + std::to_string(line), 0, line * kCell - width / 2,
                             kSide * kCell, width);
        across->AddComponent<Image>()->SetColor(color);
        Node* down = Place(cells, "Column" + std::to_string(line), line * kCell - width / 2, 0,
                           width, kSide * kCell);
        down->AddComponent<Image>()->SetColor(color);
    }
    for (int i = 0; i < kSide; ++i) {
        Node* rowClue =
            Place(board, "V" + std::to_string(i), 0, kClueSpace + i * kCell, kClueSpace - 8, kCell);
        auto* rowText = rowClue->AddComponent<Text>();
        rowText->SetFontSize(28);
        rowText->SetAlignment(TextAlign::MiddleRight);
        rowText->SetText(i % 3 == 0 ? "1 <color=grey>2</color> 3" : "4 1");
        Node* columnClue =
            Place(board, "H" + std::to_string(i), kClueSpace + i * kCell, 0, kCell, kClueSpace - 8);
        auto* columnText = columnClue->AddComponent<Text>();
        columnText->SetFontSize(28);
        columnText->SetAlignment(TextAlign::LowerCenter);
        columnText->SetText(i % 2 == 0 ? "2\n1\n3" : "5");
    }
    if (tweens) {
        for (int i = 0; i < 40; ++i) {
            // Children 0 to 399 are the cells, because they were created before the lines; steps
            // of 10 pick columns 0 and 10 of each row.
            Image* image = cells->Child(i * 10)->GetComponent<Image>();
            TweenTo<Color>(
                image, [image] { return image->GetColor(); },
                [image](Color c) { image->SetColor(c); }, palette::kAccent, 0.6)
                ->SetLoops(-1, LoopType::Yoyo)
                ->SetEase(Ease::InOutQuad);
        }
    }
    return board;
}
