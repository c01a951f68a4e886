// A scanner for the few elements a puzzle set uses, not a general XML parser: tags, attributes
// and text are read in one flat pass; declarations, comments and DOCTYPE are skipped.
#include <map>

#include "model/puzzlefile/TextParts.h"

namespace model::puzzlefile {

using namespace detail;

namespace {

struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name/>
};

// Walks the text once, from tag to tag. It holds a view and hands out views into the same text, so
// the text must outlive the scanner and each `textBefore`.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The text up to the next tag, and that tag; false at the end or on broken markup
    // (`problem` set then).
    bool Next(std::string_view& textBefore, Tag& tag, std::string& problem) {
        while (true) {
            const size_t open = text_.find('<', at_);
            // The plain end of the text returns false and leaves `problem` alone; that is how
            // ReadXml tells it from broken markup.
            if (open == std::string_view::npos) return false;
            textBefore = text_.substr(at_, open - at_);
            // "<!--" must be tried before "<!": a comment such as <!-- a > b --> would otherwise
            // end at its first '>' and its rest be read as text.
            if (Skip(open, "<!--", "-->") || Skip(open, "<?", "?>") || Skip(open, "<!", ">")) {
                if (at_ == std::string_view::npos) return Broken(problem);
                continue;
            }
            const size_t close = text_.find('>', open);
            if (close == std::string_view::npos) return Broken(problem);
            at_ = close + 1;
            return ReadTag(text_.substr(open + 1, close - open - 1), tag, problem);
        }
    }

  private:
    bool Skip(size_t open, std::string_view start, std::string_view end) {
        if (text_.substr(open, start.size()) != start) return false;
        const size_t found = text_.find(end, open + start.size());
        // An unclosed section leaves at_ at npos and still returns true, so Next reports broken
        // markup and does not try the next opening.
        at_ = found == std::string_view::npos ? found : found + end.size();
        return true;
    }

    static bool Broken(std::string& problem) {
        problem = "the XML ends inside a tag or comment";
        return false;
    }

    static bool ReadTag(std::string_view inside, Tag& tag, std::string& problem) {
        // The caller reuses one Tag for the whole file, so it is cleared here; otherwise
        // attributes of earlier tags would show up on this one.
        tag = Tag{};
        if (!inside.empty() && inside.front() == '/') {
            tag.closing = true;
            inside.remove_prefix(1);
        }
        if (!inside.empty() && inside.back() == '/') {
            tag.selfClosing = true;
            inside.remove_suffix(1);
        }
        size_t i = 0;
        // This and `spaces` both advance the shared index i; the loop below alternates them to
        // step through the key, the equals sign and the quoted value.
        const auto name = [&] {
            const size_t start = i;
            while (i < inside.size() && inside[i] != ' ' && inside[i] != '=' && inside[i] != '\t' &&
                   inside[i] != '\n' && inside[i] != '\r') {
                ++i;
            }
            return std::string(inside.substr(start, i - start));
        };
        const auto spaces = [&] {
            while (i < inside.size() && (inside[i] == ' ' || inside[i] == '\t' ||
                                         inside[i] == '\n' || inside[i] == '\r')) {
                ++i;
            }
        };
        tag.name = name();
        while (spaces(), i < inside.size()) {
            std::string key = name();
            spaces();
            // A malformed attribute ends the list but not the tag, which keeps its name and the
            // attributes read so far. The same holds for a missing or unclosed quote below.
            if (key.empty() || i + 1 >= inside.size() || inside[i] != '=') break;
            ++i;
            spaces();
            const char quote = i < inside.size() ? inside[i] : '\0';
            if (quote != '"' && quote != '\'') break;
            // Looks for the same kind of quote that opened the value, so "it's" in double quotes
            // keeps its apostrophe.
            const size_t end = inside.find(quote, i + 1);
            if (end == std::string_view::npos) break;
            tag.attributes[key] = std::string(inside.substr(i + 1, end - i - 1));
            i = end + 1;
        }
        if (tag.name.empty()) {
            problem = "the XML has an empty tag";
            return false;
        }
        return true;
    }

    std::string_view text_;
    // Index of the first character not yet read, or npos after an unclosed comment or declaration.
    size_t at_ = 0;
};

// The fallback covers a missing attribute only; one that is present but empty returns the empty
// string.
std::string Attribute(const Tag& tag, const std::string& key, std::string fallback = {}) {
    const auto found = tag.attributes.find(key);
    return found == tag.attributes.end() ? fallback : found->second;
}

// The goal image: one row a line between bars, `filled` the character of the puzzle's colour
// and `empty` of the background. Any other character (an unknown '?') leaves no goal.
std::optional<solver::CellGrid> ReadImage(std::string_view image, char filled, char empty) {
    std::vector<std::string_view> rows;
    for (std::string_view line : SplitLines(image)) {
        line = Trim(line);
        if (line.empty()) continue;
        // At most one bar is taken from each end, after blanks are trimmed: "|X.X|" becomes "X.X",
        // three cells.
        if (line.front() == '|') line.remove_prefix(1);
        if (!line.empty() && line.back() == '|') line.remove_suffix(1);
        rows.push_back(line);
    }
    if (rows.empty() || rows.size() > static_cast<size_t>(kMaxSide)) return std::nullopt;
    solver::CellGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        // The first row sets the width, and a row of another length leaves no goal, so the cell
        // index below stays inside the grid.
        if (rows[r].size() != rows[0].size()) return std::nullopt;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char cell = rows[r][c];
            if (cell != filled && cell != empty) return std::nullopt;
            grid.At(static_cast<int>(r), static_cast<int>(c)) =
                cell == filled ? solver::Cell::Filled : solver::Cell::Empty;
        }
    }
    return grid;
}

}  // namespace

std::optional<PuzzleText> ReadXml(std::string_view text, std::string& problem) {
    if (text.size() > kMaxTextBytes) {
        problem = "the file is larger than any puzzle file needs to be";
        return std::nullopt;
    }
    Scanner scanner(text);
    std::string_view before;
    Tag tag;
    bool inPuzzle = false, sawPuzzle = false;
    std::string ink = "black";
    std::map<std::string, char> colourChars;
    std::vector<solver::Clue>* clues = nullptr;  // the rows or columns being read
    // The clue being filled, or null outside a <line>; a <count> that closes while it is null is
    // ignored.
    solver::Clue* line = nullptr;
    std::string element;  // the open element whose text matters: count, title, image
    std::string imageText;
    PuzzleText result;
    bool haveRows = false, haveColumns = false;
    // An element's text arrives with its closing tag, in `before`. Opening tags therefore only set
    // the state (`clues`, `line`, `element`), and closing tags store the values.
    while (scanner.Next(before, tag, problem)) {
        if (!inPuzzle) {
            if (tag.name == "puzzle" && !tag.closing) {
                inPuzzle = sawPuzzle = true;
                // The puzzle's single ink colour. A <count> without a colour takes it, and one
                // with another colour refuses the file as a colour puzzle.
                ink = Attribute(tag, "defaultcolor", "black");
            }
            continue;
        }
        if (tag.closing) {
            if (tag.name == "count" && element == "count" && line != nullptr) {
                const std::optional<int> run = ReadSmallNumber(Trim(before));
                // A run of 0 is refused here, since this format writes an empty clue as a <line>
                // without counts.
                if (!run || *run == 0 || line->size() >= static_cast<size_t>(kMaxSide)) {
                    problem = "\"" + std::string(Trim(before).substr(0, 20)) + "\" is not a run";
                    return std::nullopt;
                }
                line->push_back(*run);
            } else if (tag.name == "title" && element == "title") {
                result.title = std::string(Trim(before).substr(0, 200));
            } else if (tag.name == "image" && element == "image") {
                imageText = std::string(before);
            } else if (tag.name == "line") {
                line = nullptr;
            } else if (tag.name == "clues") {
                clues = nullptr;
            } else if (tag.name == "puzzle") {
                break;  // a set's later puzzles are not opened
            }
            // Cleared at each closing tag, so `element` matches only when nothing opened or closed
            // since its own opening tag.
            element.clear();
            continue;
        }
        element = tag.name;
        if (tag.name == "clues") {
            const std::string type = Attribute(tag, "type");
            const bool rows = type == "rows";
            if (!rows && type != "columns") {
                problem = "clues of type \"" + type.substr(0, 20) + "\" are not rows or columns";
                return std::nullopt;
            }
            // A second block of the same type would append to the first: two blocks of 5 rows
            // would read as 10 rows.
            if (rows ? haveRows : haveColumns) {
                problem = std::string("the ") + type + " come twice";
                return std::nullopt;
            }
            (rows ? haveRows : haveColumns) = true;
            clues = rows ? &result.puzzle.rows : &result.puzzle.columns;
        } else if (tag.name == "line" && clues != nullptr) {
            if (clues->size() >= static_cast<size_t>(kMaxSide)) {
                problem = "more than " + std::to_string(kMaxSide) + " lines of clues";
                return std::nullopt;
            }
            clues->emplace_back();
            // The pointer is taken afresh after each emplace_back, which may move the vector's
            // elements. <line/> has no closing tag to reset it, so it adds an empty clue and
            // leaves `line` null.
            line = tag.selfClosing ? nullptr : &clues->back();
        } else if (tag.name == "count") {
            if (Attribute(tag, "color", ink) != ink) {
                problem = "colour puzzles cannot be played; only black and white ones";
                return std::nullopt;
            }
        } else if (tag.name == "color") {
            const std::string character = Attribute(tag, "char");
            // A colour whose `char` is not exactly one character is left out, and the image then
            // falls back on the default characters below.
            if (character.size() == 1) colourChars[Attribute(tag, "name")] = character[0];
        } else if (tag.name == "solution" && Attribute(tag, "type", "goal") != "goal") {
            element.clear();  // a saved or alternative solution is not the goal
        } else if (tag.name == "image" && !imageText.empty()) {
            element.clear();  // only the first goal counts
        }
    }
    // Next returns false both at the end and on broken markup, and only `problem` tells them
    // apart. It must be empty when ReadXml is called, or an old message would refuse a good file.
    if (!problem.empty()) return std::nullopt;
    if (!sawPuzzle || !haveRows || !haveColumns) {
        problem =
            "the XML holds no <puzzle> with both <clues type=\"rows\"> and "
            "<clues type=\"columns\">";
        return std::nullopt;
    }
    if (colourChars.size() > 2) {
        problem = "colour puzzles cannot be played; only black and white ones";
        return std::nullopt;
    }
    // The sides come from the number of clues, so the count comparison in CheckClueBounds always
    // agrees here; what it adds is the test that each clue fits its line.
    const int width = result.puzzle.Width(), height = result.puzzle.Height();
    if (!CheckSide(width, "width", problem) || !CheckSide(height, "height", problem) ||
        !CheckClueBounds(result.puzzle, width, height, problem)) {
        return std::nullopt;
    }
    if (!imageText.empty()) {
        const char filled = colourChars.count(ink) ? colourChars[ink] : 'X';
        const char empty = colourChars.count("white") ? colourChars["white"] : '.';
        // An image that cannot be read leaves the puzzle without a goal but still loaded. One that
        // reads well but has another size refuses the file, and CheckPuzzle relies on that when it
        // compares goal and clues by index.
        result.goal = ReadImage(imageText, filled, empty);
        if (result.goal && (result.goal->width != width || result.goal->height != height)) {
            problem =
                "the goal image is not " + std::to_string(width) + " x " + std::to_string(height);
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace model::puzzlefile
