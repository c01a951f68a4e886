// The board in use as the screen shows it, read from a `tree` of the running program: its
// clues (from the labels' texts) and where each cell is; and the pieces of a scripted command.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DrivenProgram.h"
#include "json/JToken.h"
#include "model/solver/Solver.h"

namespace e2e {

using model::solver::Clue;

struct CellOnScreen {
    float x = 0, y = 0, width = 0;  // centre and side, canvas units
};

// The board in use as the screen shows it: its clues (read from the labels' texts) and where
// each cell is.
struct BoardOnScreen {
    int n = 0;
    std::vector<Clue> rows, columns;
    std::vector<CellOnScreen> cells;  // row-major
    const CellOnScreen& At(int row, int column) const { return cells[row * n + column]; }
};

// The numbers of a label's text, markup such as "<color=grey>" left out; "0" is an empty line.
inline Clue ClueOfText(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        plain += inTag ? ' ' : c;
        if (c == '>') inTag = false;
    }
    std::istringstream numbers(plain);
    Clue clue;
    int run = 0;
    while (numbers >> run) {
        if (run > 0) clue.push_back(run);
    }
    return clue;
}

inline bool Digits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

// "{row}_{column}"
inline bool IsCellName(const std::string& name) {
    const size_t bar = name.find('_');
    return bar != std::string::npos && Digits(name.substr(0, bar)) && Digits(name.substr(bar + 1));
}

inline void CollectCells(const json::JToken& node, std::vector<json::JToken>& cells) {
    if (node["active"].AsBool() && IsCellName(node["name"].AsString())) {
        cells.push_back(node);
    }
    for (const json::JToken& child : node["children"].AsArray()) CollectCells(child, cells);
}

inline std::string ParentPath(const std::string& path, int levels) {
    std::string out = path;
    for (int i = 0; i < levels; ++i) out = out.substr(0, out.rfind('/'));
    return out;
}

// The labels' clues, in the order of their names 0..n-1.
inline std::optional<std::vector<Clue>> CluesOfPanel(const json::JToken& panel, int n) {
    std::vector<Clue> clues(n);
    int found = 0;
    for (const json::JToken& label : panel["children"].AsArray()) {
        const std::string name = label["name"].AsString();
        if (!Digits(name)) continue;
        const int k = std::stoi(name);
        if (k >= n || label["children"].Count() == 0) return std::nullopt;
        clues[k] = ClueOfText(label["children"][0]["text"].AsString());
        ++found;
    }
    if (found != n) return std::nullopt;
    return clues;
}

inline std::optional<BoardOnScreen> ReadBoard(const json::JToken& tree) {
    std::vector<json::JToken> cells;
    CollectCells(tree["root"], cells);
    if (cells.empty()) return std::nullopt;
    BoardOnScreen board;
    while (board.n * board.n < static_cast<int>(cells.size())) ++board.n;
    if (board.n * board.n != static_cast<int>(cells.size())) return std::nullopt;
    board.cells.resize(cells.size());
    for (const json::JToken& cell : cells) {
        const std::string name = cell["name"].AsString();
        const int row = std::stoi(name.substr(0, name.find('_')));
        const int column = std::stoi(name.substr(name.find('_') + 1));
        if (row >= board.n || column >= board.n) return std::nullopt;
        const json::JToken rect = cell["rect"];
        board.cells[row * board.n + column] = {rect[0].AsFloat() + rect[2].AsFloat() / 2,
                                               rect[1].AsFloat() + rect[3].AsFloat() / 2,
                                               rect[2].AsFloat()};
    }
    // A cell is layout/Grid/Group_r_c/r_c: the layout holds the clue panels "left" and "top".
    const std::string layout = ParentPath(cells.front()["path"].AsString(), 3);
    auto rows = CluesOfPanel(FindNode(tree["root"], layout + "/left"), board.n);
    auto columns = CluesOfPanel(FindNode(tree["root"], layout + "/top"), board.n);
    if (!rows || !columns) return std::nullopt;
    board.rows = *rows;
    board.columns = *columns;
    return board;
}

inline bool HasScreen(const json::JToken& tree, const std::string& screen) {
    for (const json::JToken& name : tree["screens"].AsArray()) {
        if (name.AsString() == screen) return true;
    }
    return false;
}

inline std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace e2e
