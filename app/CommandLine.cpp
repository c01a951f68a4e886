/*
 * Turns the argument list into a CommandLine in one pass from left to right, then refuses options
 * that exclude each other. The first bad argument ends the parse with its message in `error`.
 * Numbers and dates go through helpers that must use up the whole text, so trailing characters are
 * an error and not ignored. A --play value is handed to ParsePlayOption, which writes its own
 * message.
 */
#include "CommandLine.h"

#include <charconv>
#include <tuple>

#include "foundation/util/DateFormat.h"
#include "records/DateTime.h"

// The --play forms are spelled out here and again in kPlayForms, so a change to what
// ParsePlayOption accepts has to reach both texts.
const char* const kUsage =
    "usage: nonogram [--headless] [--data-dir DIR] [--seed N] [--script FILE|-]\n"
    "                [--screen NAME] [--test-board] [--exit-after-frames N] [--assets DIR]\n"
    "                [--now Y-M-DTh:m:s] [--play GAME] [PUZZLE-FILE]\n"
    "  --headless             draw in software, no window; the clock is virtual\n"
    "  --data-dir DIR         keep the player's progress in DIR (made when missing)\n"
    "                         instead of $XDG_DATA_HOME/nonogram; --data-dir :memory:\n"
    "                         keeps it in memory only and loses it at the end (tests)\n"
    "  --assets DIR           the game's assets folder\n"
    "  --script FILE          run scripted play (implies --headless)\n"
    "  --script -             read script commands from standard input as they arrive and\n"
    "                         answer each on standard output: ok, or the line and why\n"
    "                         (exit 0 when all were ok, else 1, at quit or end of input)\n"
    "  --now Y-M-DTh:m:s      start the wall clock at that local time, e.g.\n"
    "                         2024-03-07T10:00:00; it advances with the game's clock\n"
    "                         (virtual when headless)\n"
    "  --screen NAME          open a template directly, e.g. UI/WidgetGallery\n"
    "                         (without it the game starts at its main menu)\n"
    "  --play GAME            open that game over the main menu at launch, as the menus\n"
    "                         would, with no tutorial offer or advert over it:\n"
    "                         practice:TIER (Begin, Easy, Mid, Hard, Expert or 0..4; a\n"
    "                         fresh puzzle), level:N (1..400; its saved game if any) or\n"
    "                         daily:Y-M-D (a day reached; its saved game if any) or\n"
    "                         file:PATH (a puzzle file as a practice game)\n"
    "  PUZZLE-FILE            the same as --play file:PUZZLE-FILE: a .non, .nin or\n"
    "                         puzzle-set .xml file, square of side 5, 10, 15 or 20\n"
    "  --test-board           start at the developer's test panel of the host services\n"
    "                         instead of the main menu\n"
    "  --exit-after-frames N  quit after N presented frames\n";

namespace {

// from_chars skips no spaces and takes no plus sign, and ptr == end refuses leftovers: "12"
// passes, while "12x", " 12" and "" fail. A number too large for T fails through ec. For an
// unsigned T a minus sign fails as well, so --seed -1 is refused and does not wrap around.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Whole numbers between the separators, each separator where the form has it.
bool ReadFields(const std::string& text, const char* separators, int (&fields)[6]) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // With the separators "--T::" the text 2024-03-07T10:00:00 gives 2024, 3, 7, 10, 0 and 0;
    // leading zeros are optional.
    for (int i = 0; i < 6; ++i) {
        auto [ptr, ec] = std::from_chars(at, end, fields[i]);
        // from_chars would read a minus sign as part of an int, so without the sign test
        // "2024--3-07T10:00:00" would give month -3. The ec test has to stay first: it already
        // fails when the text is used up, and then *at must not be read.
        if (ec != std::errc() || ptr == at || *at == '-' || *at == '+') return false;
        at = ptr;
        if (i < 5) {
            if (at == end || *at != separators[i]) return false;
            ++at;
        }
    }
    // Anything after the seconds, such as a zone suffix, makes the whole text invalid.
    return at == end;
}

}  // namespace

std::optional<int64_t> ParseLocalDateTime(const std::string& text) {
    int f[6] = {};
    if (!ReadFields(text, "--T::", f)) return std::nullopt;
    const auto [year, month, day, hour, minute, second] = f;
    const foundation::CivilTime civil{year, month, day, hour, minute, second};
    // A date that does not exist (February 30th, hour 24) comes back as another one.
    const foundation::CivilTime back = foundation::CivilFromUnix(foundation::UnixFromCivil(civil));
    // std::tie holds references into its argument, so both times must outlive the comparison, as
    // the two locals here do.
    const auto fields = [](const foundation::CivilTime& t) {
        return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    // The round trip only proves that the date exists. The result comes from FromLocal, which
    // reads the same six fields in the machine's time zone.
    if (year < 1970 || year > 9999 || fields(back) != fields(civil)) return std::nullopt;
    return records::DateTime::FromLocal(year, month, day, hour, minute, second).unixSeconds;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. The value itself is not looked at: "--seed --headless" takes
        // "--headless" as the number, which ParseWhole then refuses. When the option is the last
        // argument the result is null and `error` is already set, so callers just return.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still fails the whole parse.
            line.help = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            // Without the option the player's own folder is used: an empty value (an unset
            // variable in a test script) must not quietly mean that folder.
            if (v->empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            // The special name sets only the flag and is not stored as a folder name.
            line.inMemoryStore = *v == kInMemoryDataDir;
            if (!line.inMemoryStore) line.dataDir = *v;
        } else if (arg == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            line.assetsDir = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            if (!ParseWhole(*v, line.seed)) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            line.script = *v;
            // Nothing sets headless back to false, so the place of --script among the options does
            // not matter.
            line.headless = true;
        } else if (arg == "--screen") {
            const std::string* v = value("a template name");
            if (!v) return std::nullopt;
            line.screen = *v;
        } else if (arg == "--now") {
            const std::string* v = value("a local date and time, Y-M-DTh:m:s");
            if (!v) return std::nullopt;
            line.now = ParseLocalDateTime(*v);
            if (!line.now) {
                error =
                    "--now needs a local date and time as Y-M-DTh:m:s, e.g. "
                    "2024-03-07T10:00:00, not \"" +
                    *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--play") {
            // kPlayForms completes the "needs" message, so a missing value lists the same forms as
            // a wrong one.
            const std::string* v = value(kPlayForms);
            if (!v) return std::nullopt;
            line.play = ParsePlayOption(*v, error);
            // ParsePlayOption has already put its message in `error`.
            if (!line.play) return std::nullopt;
        } else if (arg == "--test-board") {
            line.testBoard = true;
        } else if (arg == "--exit-after-frames") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            // Zero and negative counts are refused, which keeps the default of -1 distinct from
            // every value a user can give.
            if (!ParseWhole(*v, line.exitAfterFrames) || line.exitAfterFrames < 1) {
                error = "--exit-after-frames needs a whole number of at least 1";
                return std::nullopt;
            }
        } else if (!arg.empty() && arg[0] != '-' && !line.play) {
            // A file handed over by a file manager or a shell: a practice game of that file.
            line.play = PlayOption{};
            // The path is taken as it stands; whether the file can be read and played is answered
            // later by PlayOptionProblem.
            line.play->kind = PlayOption::Kind::File;
            line.play->path = arg;
        } else {
            // Besides unknown dash options, an empty argument ends here, and so does a bare file
            // name once a game has been chosen by --play or by an earlier file name.
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // The exclusions are tested after the loop, when all options are known, so they hold in
    // whichever order the options were given.
    if (line.testBoard && !line.screen.empty()) {
        error = "--test-board starts the game's own scene; it does not go with --screen";
        return std::nullopt;
    }
    // A bare puzzle file has set line.play too, so it is refused together with --screen or
    // --test-board just like --play.
    if (line.play && (line.testBoard || !line.screen.empty())) {
        error =
            "--play opens a game over the main menu; it does not go with --screen or "
            "--test-board";
        return std::nullopt;
    }
    return line;
}
