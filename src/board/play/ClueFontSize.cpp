/*
 * Measures the longest clue across both lists and maps that length to a font size.
 */
#include "board/play/ClueFontSize.h"

#include <algorithm>
#include <map>

namespace board {

namespace {

// Counts characters other than commas, not runs: "1,10,2" gives 4.
int DigitCount(const std::string& clue) {
    return static_cast<int>(
        std::count_if(clue.begin(), clue.end(), [](char c) { return c != ','; }));
}

}  // namespace

// Two empty lists give 0, which CurFontSize handles like every count up to 4.
int CalcMaxNum(const std::vector<std::string>& _v, const std::vector<std::string>& _h) {
    int most = 0;
    for (const auto* list : {&_v, &_h}) {
        for (const std::string& clue : *list) most = std::max(most, DigitCount(clue));
    }
    return most;
}

int CurFontSize(int num) {
    static const std::map<int, int> H_V_border_num{{5, 32}, {6, 27}, {7, 23},
                                                   {8, 20}, {9, 17}, {10, 16}};
    if (num <= 4) return 30;
    auto found = H_V_border_num.find(num);
    // A well-formed line has at most ten runs; anything longer takes the smallest size.
    return found != H_V_border_num.end() ? found->second : 16;
}

}  // namespace board
