#include "CommandLine.h"

#include <charconv>

const char* const kUsage =
    "usage: nonogram [--headless] [--data-dir DIR] [--seed N] [--script FILE]\n"
    "                [--screen NAME] [--test-board] [--exit-after-frames N] [--assets DIR]\n"
    "  --headless             draw in software, no window; the clock is virtual\n"
    "  --data-dir DIR         keep the player's progress in DIR (made when missing)\n"
    "                         instead of $XDG_DATA_HOME/nonogram; --data-dir :memory:\n"
    "                         keeps it in memory only and loses it at the end (tests)\n"
    "  --assets DIR           the game's assets folder\n"
    "  --script FILE          run scripted play (implies --headless)\n"
    "  --screen NAME          open a template directly, e.g. UI/WidgetGallery\n"
    "                         (without it the game starts at its main menu)\n"
    "  --test-board           start at the developer's test panel of the host services\n"
    "                         instead of the main menu\n"
    "  --exit-after-frames N  quit after N presented frames\n";

namespace {

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            line.headless = true;
        } else if (arg == "--screen") {
            const std::string* v = value("a template name");
            if (!v) return std::nullopt;
            line.screen = *v;
        } else if (arg == "--test-board") {
            line.testBoard = true;
        } else if (arg == "--exit-after-frames") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            if (!ParseWhole(*v, line.exitAfterFrames) || line.exitAfterFrames < 1) {
                error = "--exit-after-frames needs a whole number of at least 1";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (line.testBoard && !line.screen.empty()) {
        error = "--test-board starts the game's own scene; it does not go with --screen";
        return std::nullopt;
    }
    return line;
}
