/*
 * Writes the practice, level and daily puzzles as JSON, built directly as text so that member
 * order and line breaks are fixed. Record makes one puzzle, RecordList joins them one per line,
 * and WriteText saves the result. WriteText and JsonQuoted also serve the atlas and name writers.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Output.h"

namespace levelgen {
namespace fs = std::filesystem;
namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // An escape takes six characters and the closing NUL, which fits in eight.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string StringArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Quoted(items[i]);
    return out + "]";
}

// One level record on one line, members in the order the level record declares them.
std::string Record(const ShippedPuzzle& puzzle) {
    std::ostringstream out;
    out << "{\"_gameType\":" << puzzle.tier << ",\"numX\":" << puzzle.numX
        << ",\"levelSize\":" << puzzle.grid.n << ",\"textureId\":" << puzzle.textureId
        << ",\"v_num_s\":" << StringArray(RowClues(puzzle.grid))
        << ",\"h_num_s\":" << StringArray(ColumnClues(puzzle.grid)) << ",\"blocksData\":[";
    // The cast makes a cell print as a number even if its type is a character type.
    for (std::size_t i = 0; i < puzzle.grid.cells.size(); ++i)
        out << (i ? "," : "") << static_cast<int>(puzzle.grid.cells[i]);
    out << "]}";
    return out.str();
}

std::string RecordList(const std::vector<ShippedPuzzle>& puzzles) {
    std::string out = "[\n";
    // JSON allows no comma after the last record; an empty list gives just the brackets.
    for (std::size_t i = 0; i < puzzles.size(); ++i)
        out += Record(puzzles[i]) + (i + 1 < puzzles.size() ? ",\n" : "\n");
    return out + "]";
}

}  // namespace

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends as "\n" on any platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A file that could not be opened is caught here too, since the stream is already in a failed
    // state.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string JsonQuoted(const std::string& text) {
    return Quoted(text);
}

void WriteCatalogues(const Catalogue& catalogue, const std::string& assetsDir) {
    const fs::path root(assetsDir);
    for (int tier = 0; tier < kTierCount; ++tier)
        WriteText(root / (std::string(kTierNames[tier]) + ".json"),
                  "{\"LevelAssets\":" + RecordList(catalogue.practice[tier]) + "}\n");
    // Level sprites are named "1", "2" and so on in level order, matching the names WriteAtlases
    // gives the previews.
    std::string sprites;
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i)
        sprites += (i ? "," : "") + Quoted(std::to_string(i + 1));
    WriteText(root / "Levels" / "LevelData.json", "{\"levelData\":" + RecordList(catalogue.levels) +
                                                      ",\n\"sprites\":[" + sprites + "]}\n");
    // The month in the file name counts from 1, as ReadShippedCatalogue expects.
    for (int month = 0; month < kMonthCount; ++month)
        WriteText(root / "Daily" / ("2020-" + std::to_string(month + 1) + ".json"),
                  "{\"LevelAssets\":" + RecordList(catalogue.daily[month]) + "}\n");
}

}  // namespace levelgen
