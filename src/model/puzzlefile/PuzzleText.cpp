/*
 * Chooses the reader for a puzzle text. A known extension decides alone, without a look at the
 * content; otherwise the text is tested for XML, then for .non keywords, and ReadNin takes
 * whatever remains.
 */
#include "model/puzzlefile/PuzzleText.h"

#include <algorithm>
#include <cctype>

#include "model/puzzlefile/TextParts.h"

namespace model::puzzlefile {

namespace {

std::string LowerExtension(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    // A dot before the last slash belongs to a folder name: "a.b/puzzle" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    std::string extension(fileName.substr(dot + 1));
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool LooksLikeXml(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

bool LooksLikeNon(std::string_view text) {
    // Looks at the first 4096 characters only, which keeps the guess cheap on a long text.
    for (std::string_view line : detail::SplitLines(text.substr(0, 4096))) {
        line = detail::Trim(line);
        if (line.rfind("width", 0) == 0 || line.rfind("rows", 0) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<PuzzleText> ReadPuzzleText(std::string_view text, std::string_view fileName,
                                         std::string& problem) {
    const std::string extension = LowerExtension(fileName);
    if (extension == "non") return ReadNon(text, problem);
    if (extension == "nin") return ReadNin(text, problem);
    if (extension == "xml" || extension == "pbn") return ReadXml(text, problem);
    if (LooksLikeXml(text)) return ReadXml(text, problem);
    if (LooksLikeNon(text)) return ReadNon(text, problem);
    return ReadNin(text, problem);
}

}  // namespace model::puzzlefile
