/*
 * Keeps the hand-drawn puzzles as rows of colour letters and turns them into grids or RGBA
 * pictures. GridOf and DrawHandDrawn read the same rows, so editing a row changes the puzzle and
 * its picture together. Drawing looks each letter up in a fixed table and throws on one that is
 * missing there.
 */
#include "BeginPuzzles.h"

#include <stdexcept>

namespace levelgen {
namespace {

struct Colour {
    char letter;
    std::uint8_t r, g, b;
};

// The colours of the Noto artwork the other tiers use, so the tiers look alike.
constexpr Colour kColours[] = {
    {'R', 0xE5, 0x39, 0x35}, {'O', 0xFB, 0x8C, 0x00}, {'Y', 0xFD, 0xD8, 0x35},
    {'G', 0x43, 0xA0, 0x47}, {'L', 0x1E, 0x88, 0xE5}, {'B', 0x8D, 0x6E, 0x63},
    {'K', 0x42, 0x42, 0x42}, {'S', 0x9E, 0x9E, 0x9E}, {'P', 0xF0, 0x62, 0x92},
    {'W', 0xFF, 0xE0, 0xB2},
};

// '.' has no entry either, so a caller must skip empty cells first.
const Colour& ColourOf(char letter) {
    for (const Colour& colour : kColours)
        if (colour.letter == letter) return colour;
    throw std::invalid_argument(std::string("no colour for cell letter ") + letter);
}

}  // namespace

const std::vector<HandDrawnPuzzle>& BeginPuzzles() {
    // Position matters: the catalogue builder uses index + 1 as the texture id, so inserting or
    // reordering entries renumbers the pictures.
    static const std::vector<HandDrawnPuzzle> puzzles = {
        {{"LLLLL", "L.L.L", "LLLLL", "L.L.L", "LLLLL"}, "Window", "窗户", "窗戶"},
        {{"Y.Y.Y", "Y.Y.Y", "YYYYY", "YRYLY", "YYYYY"}, "Crown", "皇冠", "皇冠"},
        {{"S.S.S", "SSSSS", "SSSSS", "SS.SS", "SS.SS"}, "Castle", "城堡", "城堡"},
        {{".RRR.", "RWRWR", "RRRRR", "..W..", ".WWW."}, "Mushroom", "蘑菇", "蘑菇"},
        {{"..G..", ".GGG.", "GGGGG", "..B..", ".BBB."}, "Tree", "树", "樹"},
        {{"O...O", "OOOOO", "O.O.O", "OOOOO", ".OOO."}, "Cat", "猫", "貓"},
        {{".YYY.", "Y.Y.Y", "YYYYY", "Y...Y", ".YYY."}, "Smile", "笑脸", "笑臉"},
        {{"..W..", "..WW.", "..B..", "BBBBB", ".BBB."}, "Sailboat", "帆船", "帆船"},
        {{".PPP.", "PPPPP", "..K..", "..K..", ".KK.."}, "Umbrella", "雨伞", "雨傘"},
        {{".R.R.", "RRRRR", "RRRRR", ".RRR.", "..R.."}, "Heart", "爱心", "愛心"},
    };
    return puzzles;
}

Grid GridOf(const HandDrawnPuzzle& puzzle) {
    return GridFromRows(puzzle.rows);
}

Image DrawHandDrawn(const HandDrawnPuzzle& puzzle, int size) {
    Image image(size, size);
    // The row count also bounds the columns, so each row needs as many letters as there are rows.
    const int n = static_cast<int>(puzzle.rows.size());
    const int gap = size / 64;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const char letter = puzzle.rows[r][c];
            if (letter == '.') continue;
            const Colour& colour = ColourOf(letter);
            // Multiplying before dividing leaves no drift when n does not divide size: at size 512
            // and n 5, gap is 8, column 0 covers x 8 to 93 and column 1 covers 110 to 195.
            const int x0 = c * size / n + gap, x1 = (c + 1) * size / n - gap;
            const int y0 = r * size / n + gap, y1 = (r + 1) * size / n - gap;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    std::uint8_t* p = image.At(x, y);
                    p[0] = colour.r;
                    p[1] = colour.g;
                    p[2] = colour.b;
                    p[3] = 255;
                }
        }
    }
    return image;
}

}  // namespace levelgen
