/*
 * Carries a --play value from text to a running game in three stages. ParsePlayOption checks only
 * the form of the text and needs no engine. PlayOptionProblem then asks what depends on the clock
 * or the disk. StartGameAtLaunch leaves a callback with the menu start-up, which later resumes or
 * builds the game and shows it. A file is loaded in both of the last two stages, so the callback
 * checks again and leaves the menu up on failure.
 */
#include "PlayOption.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

#include "board/play/GameBoard.h"
#include "board/play/PlaySession.h"
#include "board/play/input/LaunchStart.h"
#include "foundation/core/Log.h"
#include "foundation/util/DateFormat.h"
#include "levels/ModData.h"
#include "menus/levelchoice/PuzzleFileStart.h"
#include "menus/mainmenu/MenuStart.h"
#include "model/StaticData.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"
#include "records/DataController.h"
#include "records/DateTime.h"
#include "records/Records.h"

const char* const kPlayForms =
    "practice:TIER (TIER Begin, Easy, Mid, Hard, Expert or 0..4), level:N (N 1..400), "
    "daily:Y-M-D (e.g. daily:2024-3-7) or file:PATH (a .non, .nin or puzzle-set .xml file)";

namespace {

// Succeeds only when the whole text is one int: "+5", "5 " and "" fail. "-5" passes, so callers
// check the range themselves. `out` may be written even on failure, as "5x" stores 5 before the
// leftover is noticed.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<model::GameType> ParseTier(std::string_view text) {
    // The order is part of the option's meaning, since the number is used as an index: practice:2
    // is Mid.
    constexpr model::GameType kTiers[] = {model::GameType::Begin, model::GameType::Easy,
                                          model::GameType::Mid, model::GameType::Hard,
                                          model::GameType::Expert};
    int index = -1;
    if (ParseInt(text, index)) {
        if (index >= 0 && index < 5) return kTiers[index];
        // A number outside 0..4 is refused at once and not tried as a name.
        return std::nullopt;
    }
    for (model::GameType tier : kTiers) {
        if (SameLetters(text, model::GameTypeName(tier))) return tier;
    }
    return std::nullopt;
}

// Y-M-D of a day that exists (no 30 February), from 1970 on.
std::optional<model::CalendarDate> ParseDate(std::string_view text) {
    int fields[3] = {};
    // Each pass takes the text up to the next dash, and the last takes all that remains. In
    // "2024-3-7-1" the day is therefore "7-1", which ParseInt refuses; in "2024-3--7" it is -7,
    // which the sign test refuses.
    for (int i = 0; i < 3; ++i) {
        const size_t dash = i < 2 ? text.find('-') : text.size();
        if (dash == std::string_view::npos || !ParseInt(text.substr(0, dash), fields[i]) ||
            fields[i] < 0) {
            return std::nullopt;
        }
        text = dash < text.size() ? text.substr(dash + 1) : std::string_view{};
    }
    // Converting to Unix time and back changes a date that does not exist: 2024-2-29 comes back
    // the same, 2023-2-29 does not. The hour is not compared.
    const foundation::CivilTime civil{fields[0], fields[1], fields[2], 12, 0, 0};
    const foundation::CivilTime back = foundation::CivilFromUnix(foundation::UnixFromCivil(civil));
    if (fields[0] < 1970 || fields[0] > 9999 || back.year != civil.year ||
        back.month != civil.month || back.day != civil.day) {
        return std::nullopt;
    }
    return model::CalendarDate{fields[0], fields[1], fields[2]};
}

std::optional<model::GameData> SavedGame(const std::string& key) {
    // Reads the current engine's database, so this works only once an engine is running.
    return board::PlaySession::LoadSaved(platform::Engine::Current()->Database(), key);
}

// The record the menus would start: a fresh practice puzzle of the tier (the saved practice
// game is the continue button's), a numbered level or a day resumed from its key or built.
std::optional<model::GameData> BuildGame(const PlayOption& option) {
    levels::ModData& data = *levels::ModData::Ins();
    records::DataController& records = *records::DataController::Ins();
    switch (option.kind) {
        case PlayOption::Kind::Practice:
            return data.BuildSequenceGame(option.tier);
        case PlayOption::Kind::Level: {
            // The shared records are told the level before the lookup, and they keep it even if no
            // puzzle comes of it.
            records.SetData().curLevel = option.level;
            std::optional<model::GameData> game =
                SavedGame(records.strLevel + std::to_string(option.level));
            if (!game) {
                if (const auto info = data.GetLevelInfo(option.level)) {
                    game = data.BuildSequenceGame(*info);
                }
            }
            // Set on a resumed game as well as on a new one, so both count as level games.
            if (game) game->_gameType2 = model::GameType::Level;
            return game;
        }
        case PlayOption::Kind::Daily: {
            // GetDailyModeDate takes no date, so the three fields must be set before it is asked
            // for the key.
            records.year = option.date.year;
            records.month = option.date.month;
            records.day = option.date.day;
            std::optional<model::GameData> game = SavedGame(records.GetDailyModeDate());
            if (!game) game = data.BuildDailyGame(option.date);
            if (game) game->_gameType2 = model::GameType::Daily;
            return game;
        }
        case PlayOption::Kind::File:
            return std::nullopt;  // started by StartGameAtLaunch with its warning
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlayOption> ParsePlayOption(const std::string& text, std::string& error) {
    // Only the first colon splits, so "file:a:b.non" keeps the path "a:b.non". Without a colon,
    // substr(0, npos) gives the whole text as the kind and the value is empty, which each kind
    // refuses.
    const size_t colon = text.find(':');
    const std::string_view kind = std::string_view(text).substr(0, colon);
    const std::string_view value =
        colon == std::string::npos ? std::string_view{} : std::string_view(text).substr(colon + 1);
    PlayOption option;
    bool ok = false;
    if (kind == "practice") {
        option.kind = PlayOption::Kind::Practice;
        const std::optional<model::GameType> tier = ParseTier(value);
        ok = tier.has_value();
        if (ok) option.tier = *tier;
    } else if (kind == "level") {
        option.kind = PlayOption::Kind::Level;
        // ParseInt writes straight into option.level; the range test relies on it having
        // succeeded.
        ok = ParseInt(value, option.level) && option.level >= 1 &&
             option.level <= records::LevelInfos::kLevelCount;
    } else if (kind == "daily") {
        option.kind = PlayOption::Kind::Daily;
        const std::optional<model::CalendarDate> date = ParseDate(value);
        ok = date.has_value();
        if (ok) option.date = *date;
    } else if (kind == "file") {
        option.kind = PlayOption::Kind::File;
        option.path = std::string(value);
        ok = !option.path.empty();
    }
    if (!ok) {
        // One message serves an unknown kind and a bad value alike, and quotes the text as given.
        error = "--play needs " + std::string(kPlayForms) + ", not \"" + text + "\"";
        return std::nullopt;
    }
    return option;
}

std::string PlayOptionProblem(const PlayOption& option) {
    // Loads the file just for its problem text; the game that comes with it is dropped here.
    if (option.kind == PlayOption::Kind::File) return menus::LoadPuzzleFile(option.path).problem;
    if (option.kind != PlayOption::Kind::Daily) return {};
    const model::CalendarDate& d = option.date;
    // The clock decides and not the form of the date, so --now can bring a later day within reach.
    if (records::DateTime::FromLocal(d.year, d.month, d.day) <= records::DateTime::Now()) return {};
    return "--play daily:" + std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
           std::to_string(d.day) + ": that day has not come yet (set the clock with --now)";
}

void StartGameAtLaunch(const PlayOption& option) {
    // The option is captured by copy because the callback runs after this function has returned.
    menus::MenuStart::OpenGameAtStart([option] {
        if (option.kind == PlayOption::Kind::File) {
            const menus::PuzzleFileGame file = menus::LoadPuzzleFile(option.path);
            if (!file.game) {
                foundation::Log("--play: " + file.problem + "; the menu stays");
                return;
            }
            // Asked for only after the file has loaded, so a failed launch does not leave the
            // one-time skip behind for the player's next game.
            board::SkipStartAdvertOnce();
            menus::StartPuzzleFileGame(file);
            return;
        }
        std::optional<model::GameData> game = BuildGame(option);
        if (!game) {
            foundation::Log("--play: no puzzle could be built for that game; the menu stays");
            return;
        }
        board::SkipStartAdvertOnce();
        board::GameBoard::Show(*game);
    });
}
