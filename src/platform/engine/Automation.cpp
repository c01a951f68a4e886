/*
 * Turns script lines into host events, runs engine frames so the game reacts to them, and writes
 * screenshots and JSON for a driving program. RunScript and RunSession read the lines and pass
 * them to RunLine, which calls RunCommand and then lets errors caught from game code override its
 * result. RunCommand checks the arguments before it calls an operation. Taps, presses, moves and
 * drags share pointer_, held_ and heldSecondary_, so a later release or wheel turn knows where the
 * pointer is and which button is down. A failure leaves its reason in error_, which FailureLine
 * prints and the next RunCommand clears.
 */
#include "platform/engine/Automation.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/errors/CaughtErrors.h"
#include "platform/store/PlayerDatabase.h"

namespace platform {
namespace {

// The result is a view into the caller's text, so that text must outlive it; text of nothing but
// blanks gives an empty view. Stripping \r lets lines with Windows endings work.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Splits on spaces and tabs only and returns views into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Trailing blanks leave start equal to i at the end of the text; without this test they
        // would add an empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The whole word has to be used up: "12px" fails because ptr stops at the p. from_chars also
// accepts "inf" and "nan", which the isfinite test turns away.
bool ParseNumber(std::string_view word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Accepts whole numbers only: "10.5" stops at the dot and fails, and a value too large for int
// comes back as an error in ec. `out` may have been written even when the result is false.
bool ParseInt(std::string_view word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Bounds that keep a mistyped script line from running for ever: an hour of virtual time, the
// frames of that hour at 60 a second, a drag of 10,000 moves; a pointer stays within reach of
// the 1080 x 1920 canvas (it may leave it, as a finger leaves the screen).
constexpr int kMaxWaitSeconds = 3600;
constexpr int kMaxFrames = kMaxWaitSeconds * 60;
constexpr int kMaxDragSteps = 10000;
constexpr int kMaxCoordinate = 10000;

// The bound is inclusive on both sides: -10000 passes, 10000.5 does not. The caller must already
// know that `numbers` holds first + count entries.
bool WithinReach(const std::vector<double>& numbers, size_t first, size_t count) {
    for (size_t i = first; i < first + count; ++i) {
        if (std::abs(numbers[i]) > kMaxCoordinate) return false;
    }
    return true;
}

std::string OutOfReach(std::string_view command) {
    const std::string bound = std::to_string(kMaxCoordinate);
    return std::string(command) + ": coordinates must lie within -" + bound + " and " + bound +
           " canvas units";
}

// Walks the tree depth first. Inactive nodes stay in the output with "active" false, while "text"
// and "image" are left out when their hook is not installed or has nothing for the node.
json::JObject NodeTree(const Node& node, const AutomationHooks& hooks) {
    const Rect rect = node.CanvasBounds();
    json::JObject out{{"name", node.Name()},
                      {"path", node.Path()},
                      {"active", node.ActiveInHierarchy()},
                      {"rect", json::JArray{rect.x, rect.y, rect.w, rect.h}}};
    if (hooks.nodeText) {
        if (std::optional<std::string> text = hooks.nodeText(node)) out.Add("text", *text);
    }
    if (hooks.nodeImage) {
        if (std::optional<std::string> image = hooks.nodeImage(node)) out.Add("image", *image);
    }
    json::JArray children;
    for (const auto& child : node.Children()) {
        // A child waiting to be deleted can still be in the list; it is skipped with its whole
        // subtree, so a driver does not aim at it.
        if (!child->IsDestroyPending()) children.Add(NodeTree(*child, hooks));
    }
    out.Add("children", children);
    return out;
}

// Replaces a file that already exists. If the file cannot be opened, the stream is in a failed
// state, the output does nothing and the result is false.
bool WriteJson(const json::JToken& document, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << document.ToFormatString() << "\n";
    return static_cast<bool>(out);
}

}  // namespace

// The constant false result lets callers record the reason and leave in one statement: return
// Fail(...).
bool Automation::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

// Only queues the event, in screen pixels; the caller has to run a frame for the game to see it.
// The point is kept in canvas units because Release and Wheel convert it again.
void Automation::Pointer(int type, Vec2 canvas, bool secondary) {
    HostEvent event;
    event.type = static_cast<HostEventType>(type);
    event.secondary = secondary;
    event.pixel = engine_.GetInput().CanvasToScreen(canvas);
    engine_.GetHost().PushEvent(event);
    pointer_ = canvas;
}

void Automation::Press(Vec2 canvas, bool secondary) {
    // A press while a button is held first lets go of it at the old point, in a frame of its own,
    // so every down event here follows an up for the previous one.
    if (held_) Release();
    // The move puts the pointer on the target before the button goes down; both events are queued
    // for the same frame.
    Pointer(static_cast<int>(HostEventType::PointerMove), canvas);
    Pointer(static_cast<int>(HostEventType::PointerDown), canvas, secondary);
    held_ = true;
    heldSecondary_ = secondary;
    engine_.RunFrame();
}

// Leaves held_ as it is, so the same call is a drag step between Press and Release and a plain
// hover otherwise.
void Automation::Move(Vec2 canvas) {
    Pointer(static_cast<int>(HostEventType::PointerMove), canvas);
    engine_.RunFrame();
}

void Automation::Release() {
    // Goes out where the last pointer event was, with the button that Press recorded, so
    // heldSecondary_ must be cleared after this call and not before.
    Pointer(static_cast<int>(HostEventType::PointerUp), pointer_, heldSecondary_);
    held_ = false;
    heldSecondary_ = false;
    engine_.RunFrame();
}

// Takes two frames, one for the press and one for the release, plus one more if a button was still
// held.
void Automation::TapAt(Vec2 canvas, bool secondary) {
    Press(canvas, secondary);
    Release();
}

bool Automation::Tap(std::string_view path) {
    Node* node = engine_.Find(path);
    if (node == nullptr) return Fail("no node \"" + std::string(path) + "\"");
    if (!node->ActiveInHierarchy()) return Fail("node \"" + std::string(path) + "\" is not active");
    // The event carries a point and not the node, so whatever the engine finds at that point
    // receives the tap.
    TapAt(node->CanvasCenter());
    return true;
}

void Automation::Drag(Vec2 from, Vec2 to, int steps, bool secondary) {
    // C++ callers can pass zero or less; one step is the least that avoids dividing by zero below
    // and still reaches `to`.
    steps = std::max(1, steps);
    Press(from, secondary);
    for (int i = 1; i <= steps; ++i) {
        // The cast avoids integer division, which would give 0 until the last step. From x 100 to
        // x 600 in 10 steps, t goes 0.1, 0.2 and so on to 1, and x goes 150, 200 and so on to 600.
        const float t = static_cast<float>(i) / steps;
        Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    // Needs no point: the last Move left pointer_ at the end of the drag. With 10 steps the whole
    // drag takes 12 frames.
    Release();
}

void Automation::Wheel(Vec2 notches) {
    HostEvent event;
    event.type = HostEventType::Wheel;
    event.pixel = engine_.GetInput().CanvasToScreen(pointer_);
    event.wheel = notches;
    engine_.GetHost().PushEvent(event);
    engine_.RunFrame();
}

// Does not touch pointer_, so a later Wheel still acts where the pointer was before the pinch.
void Automation::Pinch(Vec2 centre, float scale) {
    HostEvent event;
    event.type = HostEventType::Pinch;
    event.touch = true;
    event.pixel = engine_.GetInput().CanvasToScreen(centre);
    event.scale = scale;
    engine_.GetHost().PushEvent(event);
    engine_.RunFrame();
}

void Automation::Key(std::string_view name) {
    HostEvent event;
    event.type = HostEventType::KeyDown;
    event.key = std::string(name);
    engine_.GetHost().PushEvent(event);
    engine_.RunFrame();
    event.type = HostEventType::KeyUp;
    engine_.GetHost().PushEvent(event);
    engine_.RunFrame();
}

void Automation::Text(std::string_view utf8) {
    HostEvent event;
    event.type = HostEventType::TextInput;
    event.text = std::string(utf8);
    engine_.GetHost().PushEvent(event);
    engine_.RunFrame();
}

void Automation::Drop(std::string_view path) {
    HostEvent event;
    event.type = HostEventType::FileDropped;
    event.text = std::string(path);
    engine_.GetHost().PushEvent(event);
    engine_.RunFrame();
    engine_.RunFrame();  // the drop is handled in the frame after it arrives
}

void Automation::Wait(double seconds) {
    // The small slack absorbs rounding in the summed frame times. At 1/60 s a frame, 0.5 s is 30
    // frames; a sum that fell a hair short would otherwise cost a 31st. Zero seconds runs no
    // frame.
    const double until = engine_.GetTime().unscaledTime + seconds - 1e-9;
    while (engine_.GetTime().unscaledTime < until && !engine_.HasQuit()) {
        engine_.RunFrame();
    }
}

void Automation::Frames(int count) {
    engine_.RunFrames(count);
}

bool Automation::Screenshot(const std::string& pngFile) {
    // Brings the picture up to date with changes not yet drawn, without running a frame, so taking
    // a screenshot does not advance the game.
    engine_.DrawIfDirty();
    if (!engine_.GetRenderer().SaveScreenshot(pngFile)) {
        return Fail("could not write the screenshot " + pngFile);
    }
    return true;
}

bool Automation::Dump(const std::string& jsonFile) {
    PlayerDatabase& db = engine_.Database();
    json::JObject settings;
    for (const auto& [key, value] : db.AllSettings()) settings.Add(key, json::JToken(value));
    json::JObject saves;
    for (const auto& [key, record] : db.AllSaves()) {
        // Records are JSON text; one that does not parse is shown as the text it holds.
        json::JToken parsed = json::JToken::OptParse(record, json::JToken(record));
        // A parse can also yield an absent token; the record's text is stored then too, so the key
        // keeps a value.
        saves.Add(key, parsed.IsAbsent() ? json::JToken(record) : parsed);
    }
    const json::JObject dump{{"settings", settings}, {"saves", saves}};
    if (!WriteJson(dump, jsonFile)) return Fail("could not write the dump " + jsonFile);
    return true;
}

// Without the openScreens hook "screens" is still written, as an empty array, so a reader can rely
// on the key.
bool Automation::Tree(const std::string& jsonFile) {
    const AutomationHooks& hooks = engine_.GetAutomationHooks();
    json::JArray screens;
    if (hooks.openScreens) {
        for (const std::string& name : hooks.openScreens()) screens.Add(json::JToken(name));
    }
    const json::JObject tree{{"screens", screens}, {"root", NodeTree(*engine_.Root(), hooks)}};
    if (!WriteJson(tree, jsonFile)) return Fail("could not write the tree " + jsonFile);
    return true;
}

// Looks once and runs no frame, so a script must wait first for a node that appears later.
bool Automation::ExpectNode(std::string_view path) {
    Node* node = engine_.Find(path);
    if (node == nullptr) return Fail("no node \"" + std::string(path) + "\"");
    if (!node->ActiveInHierarchy()) return Fail("node \"" + std::string(path) + "\" is not active");
    return true;
}

void Automation::Quit() {
    engine_.RequestQuit();
    // The request may already have taken effect; a frame is run only if it has not.
    if (!engine_.HasQuit()) engine_.RunFrame();
}

bool Automation::RunLine(std::string_view raw) {
    const bool ran = RunCommand(raw);
    // What game code threw during the line is the likelier cause of a failure, so it wins.
    if (HasCaughtErrors()) return FailOnCaughtErrors();
    return ran;
}

// Call only when HasCaughtErrors is true, since front() needs an entry. Three errors give the text
// of the first followed by " (and 2 more)".
bool Automation::FailOnCaughtErrors() {
    const std::vector<CaughtError> errors = TakeCaughtErrors();
    std::string message = errors.front().Text();
    if (errors.size() > 1) message += " (and " + std::to_string(errors.size() - 1) + " more)";
    return Fail(std::move(message));
}

// Splits the line into a command and `rest`, then prepares `rest` both as words and as numbers.
// Commands with fixed arguments use the words; paths, file names and typed text use `rest` whole,
// so they may contain spaces.
bool Automation::RunCommand(std::string_view raw) {
    error_.clear();
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') return true;
    const size_t space = line.find_first_of(" \t");
    // With no blank in the line, `space` is npos and substr takes the whole line as the command.
    const std::string_view command = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    const std::vector<std::string_view> args = Words(rest);
    std::vector<double> numbers;
    bool numeric = true;
    for (std::string_view word : args) {
        double value = 0;
        // After the first bad word the rest are not parsed, but each word still adds an entry, so
        // `numbers` is as long as `args` and checking args.size() is enough before indexing it.
        numeric = numeric && ParseNumber(word, value);
        numbers.push_back(value);
    }
    // Reads entries i and i + 1, so the argument count must be checked before it is called.
    auto point = [&](size_t i) {
        return Vec2{static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1])};
    };
    // Comes after the test for blank and comment lines, which still succeed once the game has
    // quit; a command does not.
    if (engine_.HasQuit()) return Fail("the game has quit");

    if (command == "rtap") {
        if (args.size() != 2 || !numeric) return Fail("rtap needs X Y");
        if (!WithinReach(numbers, 0, 2)) return Fail(OutOfReach(command));
        TapAt(point(0), true);
        return true;
    }
    if (command == "tap") {
        // Two numbers are taken as a point, anything else as a path: "tap 100 200" taps a
        // position, while "tap 100" looks for a node named 100.
        if (args.size() == 2 && numeric) {
            if (!WithinReach(numbers, 0, 2)) return Fail(OutOfReach(command));
            TapAt(point(0));
            return true;
        }
        if (rest.empty()) return Fail("tap needs a node path or X Y");
        return Tap(rest);
    }
    if (command == "press" || command == "rpress" || command == "move") {
        if (args.size() != 2 || !numeric) return Fail(std::string(command) + " needs X Y");
        if (!WithinReach(numbers, 0, 2)) return Fail(OutOfReach(command));
        if (command == "move") {
            Move(point(0));
        } else {
            Press(point(0), command == "rpress");
        }
        return true;
    }
    if (command == "release") {
        if (!args.empty()) return Fail("release takes nothing");
        Release();
        return true;
    }
    if (command == "drag" || command == "rdrag") {
        if ((args.size() != 4 && args.size() != 5) || !numeric) {
            return Fail(std::string(command) + " needs X1 Y1 X2 Y2 [STEPS]");
        }
        // Covers the four coordinates only; STEPS has its own limit below.
        if (!WithinReach(numbers, 0, 4)) return Fail(OutOfReach(command));
        int steps = 10;
        // STEPS is parsed again from its word because passing as a number is not enough: "10.5" is
        // numeric but not a whole count.
        if (args.size() == 5 && (!ParseInt(args[4], steps) || steps < 1 || steps > kMaxDragSteps)) {
            return Fail(std::string(command) + " STEPS must be a whole number from 1 to " +
                        std::to_string(kMaxDragSteps));
        }
        Drag(point(0), point(2), steps, command == "rdrag");
        return true;
    }
    if (command == "wheel") {
        if (args.size() != 2 || !numeric) return Fail("wheel needs DX DY (notches)");
        Wheel(point(0));
        return true;
    }
    if (command == "pinch") {
        const float scale = args.size() == 3 ? static_cast<float>(numbers[2]) : 0.0f;
        // The test is on the float, because a finite double can become 0 or infinity when
        // narrowed: 1e-60 is above 0 as a double but not as a float.
        if (args.size() != 3 || !numeric || !(scale > 0) || !std::isfinite(scale)) {
            return Fail("pinch needs X Y SCALE, with SCALE above 0 (above 1 zooms in)");
        }
        Pinch(point(0), scale);
        return true;
    }
    if (command == "key") {
        if (args.size() != 1) return Fail("key needs one key name");
        Key(args[0]);
        return true;
    }
    if (command == "text") {
        if (rest.empty()) return Fail("text needs the text to type");
        // `rest` keeps the blanks between words, which joining `args` would lose; blanks at either
        // end were trimmed.
        Text(rest);
        return true;
    }
    if (command == "drop") {
        if (rest.empty()) return Fail("drop needs the path of the file dropped on the window");
        Drop(rest);
        return true;
    }
    if (command == "wait") {
        if (args.size() != 1 || !numeric || numbers[0] < 0 || numbers[0] > kMaxWaitSeconds) {
            return Fail("wait needs SECONDS from 0 to " + std::to_string(kMaxWaitSeconds) +
                        " (virtual time)");
        }
        Wait(numbers[0]);
        return true;
    }
    if (command == "frames") {
        int count = 0;
        if (args.size() != 1 || !ParseInt(args[0], count) || count < 0 || count > kMaxFrames) {
            return Fail("frames needs a whole number N from 0 to " + std::to_string(kMaxFrames));
        }
        Frames(count);
        return true;
    }
    if (command == "screenshot") {
        if (rest.empty()) return Fail("screenshot needs FILE.png");
        return Screenshot(std::string(rest));
    }
    if (command == "dump") {
        if (rest.empty()) return Fail("dump needs FILE.json");
        return Dump(std::string(rest));
    }
    if (command == "tree") {
        if (rest.empty()) return Fail("tree needs FILE.json");
        return Tree(std::string(rest));
    }
    if (command == "expect-node") {
        if (rest.empty()) return Fail("expect-node needs a node path");
        return ExpectNode(rest);
    }
    if (command == "quit") {
        if (!args.empty()) return Fail("quit takes nothing");
        Quit();
        return true;
    }
    return Fail("unknown command \"" + std::string(command) + "\"");
}

// Reads error_, so it must be called before another line runs. A result looks like: script:3: tap
// Foo: no node "Foo".
std::string Automation::FailureLine(std::string_view name, int number,
                                    std::string_view line) const {
    return std::string(name) + ":" + std::to_string(number) + ": " + std::string(Trim(line)) +
           ": " + error_;
}

bool Automation::RunScript(std::istream& script, std::ostream& errors, std::string_view name) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!RunLine(line)) {
            errors << FailureLine(name, number, line) << "\n";
            return false;
        }
        // Lines after the quit are left unread; running them would fail the script, as commands
        // are refused by then.
        if (engine_.HasQuit()) break;
    }
    // getline also stops at the ordinary end of input; bad() singles out a read error. The number
    // is that of the line that could not be read: 5 after four good ones.
    if (script.bad()) {
        errors << name << ":" << number + 1 << ": the script cannot be read on from here\n";
        return false;
    }
    return true;
}

bool Automation::RunSession(std::istream& commands, std::ostream& replies) {
    std::string line;
    int number = 0;
    bool allOk = true;
    // getline blocks until the driver sends the next line; the engine runs no frames meanwhile.
    while (!engine_.HasQuit() && std::getline(commands, line)) {
        ++number;
        if (RunLine(line)) {
            replies << "ok" << std::endl;
        } else {
            allOk = false;
            replies << FailureLine("-", number, line) << std::endl;
        }
    }
    return allOk && !commands.bad();
}

}  // namespace platform
