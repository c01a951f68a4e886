/*
 * Turns a path into a practice game in stages: read a bounded amount of text, parse it, have the
 * puzzle checked, then build the record. The first stage that fails ends the load with a reason in
 * `problem` and leaves `game` empty, which is how callers tell refusal from success.
 * OpenPuzzleFile adds the messages to the player, and OpenDroppedPuzzleFile puts a check for a
 * running game in front of it.
 */
#include "menus/levelchoice/PuzzleFileStart.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "board/play/GameBoard.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "menus/levelchoice/LevelStart.h"
#include "model/puzzlefile/PuzzleCheck.h"
#include "widgets/CommonTip.h"

namespace menus {

namespace {

const char* const kLeaveGameFirst = "Leave the game on screen before opening a puzzle file.";

std::string ShortName(const std::string& path) {
    // "puzzles/a.txt" is shown as "a.txt". A path that ends in a separator has no file name, so it
    // is shown whole and the message still names something.
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? path : name;
}

// The file's text, at most one byte past what a reader accepts, so an oversized file is
// refused by the reader without being read whole.
std::optional<std::string> ReadSome(const std::string& path, std::string& problem) {
    // With an error code the query does not throw; a path that cannot be examined counts as no
    // file, just as a folder does.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        problem = "there is no such file";
        return std::nullopt;
    }
    // Binary mode keeps line ends untranslated, so the size limit counts the bytes as they are on
    // disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "the file cannot be read";
        return std::nullopt;
    }
    std::string text(model::puzzlefile::kMaxTextBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream into a failed state, yet gcount still holds
    // the bytes read. An empty file therefore gives an empty text, not a failure.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

bool GameOnScreen() {
    const foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) return false;
    // Looks through all pages, groups and items, not just the front one, so a game lying under
    // another screen counts too.
    for (const auto& page : screens->Pages) {
        for (const foundation::UIGroupPtr& group : page->Groups) {
            for (const foundation::UIItem& item : group->Items) {
                if (item.Template && item.Template->name == board::GameBoard::kScreen) return true;
            }
        }
    }
    return false;
}

}  // namespace

PuzzleFileGame LoadPuzzleFile(const std::string& path) {
    PuzzleFileGame file;
    std::string problem;
    std::optional<model::puzzlefile::PuzzleText> read;
    if (const std::optional<std::string> text = ReadSome(path, problem)) {
        // Reading and parsing report into the same string, so the single refusal below serves both
        // stages.
        read = model::puzzlefile::ReadPuzzleText(*text, path, problem);
    }
    if (!read) {
        file.problem = ShortName(path) + ": " + problem;
        return file;
    }
    const model::puzzlefile::PuzzleVerdict verdict = model::puzzlefile::CheckPuzzle(*read);
    if (!verdict.playable) {
        file.problem = ShortName(path) + ": " + verdict.problem;
        return file;
    }
    file.game = model::puzzlefile::BuildFileGame(verdict);
    // The record takes the name without folder or last extension: "puzzles/hard1.txt" becomes
    // "hard1".
    file.game->fileName = std::filesystem::path(path).stem().string();
    file.warning = verdict.warning;
    return file;
}

void StartPuzzleFileGame(const PuzzleFileGame& file) {
    if (!file.game) return;
    ShowPlayScreen(*file.game);
    if (!file.warning.empty()) {
        foundation::Log("puzzle file: " + file.warning);
        widgets::CommonTip::Show(file.warning);
    }
}

bool OpenPuzzleFile(const std::string& path) {
    const PuzzleFileGame file = LoadPuzzleFile(path);
    if (!file.game) {
        foundation::Log("puzzle file refused: " + file.problem);
        widgets::CommonTip::Show(file.problem);
        return false;
    }
    StartPuzzleFileGame(file);
    return true;
}

void OpenDroppedPuzzleFile(const std::string& path) {
    // Tested before the file is touched, so a drop over a running game costs no reading or
    // solving.
    if (GameOnScreen()) {
        foundation::Log("puzzle file dropped over a game, not opened: " + path);
        widgets::CommonTip::Show(kLeaveGameFirst);
        return;
    }
    OpenPuzzleFile(path);
}

}  // namespace menus
