// Every clue fits its label on every board layout at the size the play screen draws it: the
// longest lines a side allows (as many runs as fit, the first one as long as the rest leave
// room for) take the clue sizes down to the smallest, and each label's text stays inside its
// box there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridFixture.h"
#include "TextFit.h"
#include "board/play/ClueFontSize.h"
#include "platform/ui/Text.h"

namespace board::testing {
namespace {

// A line of `n` cells with `runs` runs: one long run, then single cells one apart.
std::string Line(int n, int runs) {
    std::string line(static_cast<std::size_t>(n), '.');
    const int first = n - 2 * (runs - 1);
    for (int c = 0; c < first; ++c) line[c] = '#';
    for (int k = 1; k < runs; ++k) line[first + 2 * k - 1] = '#';
    return line;
}

class ClueFitTest : public GridTest {
  protected:
    // Every label of the clue panel `panel` whose text leaves its box.
    std::vector<std::string> Overflows(platform::Node* panel) {
        std::vector<std::string> found;
        for (int k = 0; k < panel->ChildCount(); ++k) {
            auto* text = panel->Child(k)->Child(0)->GetComponent<platform::Text>();
            if (text == nullptr) {
                found.push_back(panel->Child(k)->Path() + ": no clue text");
                continue;
            }
            const std::string what = testfit::Overflow(*text);
            if (!what.empty()) found.push_back(text->GetNode()->Path() + ": " + what);
        }
        return found;
    }
};

TEST_F(ClueFitTest, TheLongestCluesFitTheirLabelsAtTheSizeTheyAreDrawn) {
    int smallest = 1000;
    for (int n : {5, 10, 15, 20}) {
        board_ = nullptr;
        Layout(n);
        for (int runs = 1; 2 * runs - 1 <= n; ++runs) {
            for (bool rows : {true, false}) {
                // Every row (or, transposed, every column) is the same longest line.
                std::vector<std::string> grid(static_cast<std::size_t>(n));
                const std::string line = Line(n, runs);
                for (int r = 0; r < n; ++r) {
                    for (int c = 0; c < n; ++c) grid[r] += rows ? line[c] : line[r];
                }
                model::GameData game = GameOf(grid);
                const int size = CurFontSize(CalcMaxNum(game._v_num, game._h_num));
                smallest = std::min(smallest, size);
                BlockManager& board = SetUp(game, size);
                engine_->RunFrame();
                SCOPED_TRACE("UI/BoardLayout" + std::to_string(n) + ", " + line + " in every " +
                             (rows ? "row" : "column") + ", clue size " + std::to_string(size));
                for (const std::string& overflow :
                     Overflows(rows ? board.V_num_tran.Get() : board.H_num_tran.Get())) {
                    ADD_FAILURE() << overflow;
                }
            }
        }
    }
    EXPECT_EQ(smallest, CurFontSize(10)) << "the longest lines reach the smallest clue size";
}

}  // namespace
}  // namespace board::testing
