// The clue numbers' size, chosen by the longest clue line: the more digits a line holds, the
// smaller all clues of the board are drawn, so the longest line still fits its panel.
#pragma once

#include <string>
#include <vector>

namespace board {

// The largest count of digits in one clue line (its text without the "," separators); 0 for
// no clues.
int CalcMaxNum(const std::vector<std::string>& _v, const std::vector<std::string>& _h);
// 30 for four digits or fewer, then 32, 27, 23, 20, 17, 16 for five to ten digits.
int CurFontSize(int num);

}  // namespace board
