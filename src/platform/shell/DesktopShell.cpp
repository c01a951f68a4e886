/*
 * Answers the game's bridge calls on desktop by name. The static calls come first: the entry class
 * gives out the bridge and callback class names, "ins" gives the one instance, and "getFunc" turns
 * an operation number into the name that Call then looks up in the handler map. Results that are
 * not returned directly go back through the receiver set by "setCallback", tagged with the
 * callback id the game passed, so that call has to come before any operation whose answer matters.
 * The constructor settles the options once, and the handlers read them from then on.
 */
#include "platform/shell/DesktopShell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/shell/DeviceIdentity.h"
#include "platform/shell/ShellOverlays.h"

namespace platform::shell {

// The entry class's "getV" gives out these two names, 2 for the bridge class and 3 for the
// callback interface, and CallStatic compares later class names with the first.
const std::string DesktopShell::kBridgeClass = "com.nonogram.desktop.DesktopBridge";
const std::string DesktopShell::kCallbackInterface = "com.nonogram.desktop.NativeCallback";

namespace {

// notify-send with a fixed argument list (no shell, "--" before the texts, so a title that
// starts with "-" is text, not an option); the child is reaped off the main thread.
void SendToDesktop(const std::string& title, const std::string& message) {
    std::vector<std::string> words = {"notify-send", "--", title, message};
    // The pointers lead into the strings of words, so words must not change or go away before the
    // spawn. The list has to end with a null.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // A non-zero result means no child was started, for example because notify-send is not
    // installed; the notification is then dropped without a log line.
    if (posix_spawnp(&child, "notify-send", nullptr, nullptr, argv.data(), environ) != 0) return;
    // Without a waitpid the finished child would stay behind as a zombie. The thread holds only a
    // copy of the process id, so it can outlive this call.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

// The shell's own numbering of its operations; its names are the shell's, looked up by id.
const std::map<int32_t, std::string>& OperationsById() {
    // Each name must equal the key its handler is stored under, because the name from "getFunc"
    // comes back as the operation of Call. The numbers have gaps, such as 7 to 9, 14 and 40, and a
    // number in a gap gives an empty name.
    static const std::map<int32_t, std::string> table = {
        {0, "ins"},
        {1, "setCallback"},
        {2, "reportEvent"},
        {3, "getChannelName"},
        {4, "getPkgType"},
        {5, "getDeviceID"},
        {6, "getDeviceInfo"},
        {10, "init"},
        {11, "login"},
        {12, "logout"},
        {13, "order"},
        {15, "openUserCenter"},
        {16, "quit"},
        {17, "openWebView"},
        {18, "review"},
        {19, "moreGame"},
        {20, "initAds"},
        {21, "isVideoAdsReady"},
        {22, "showVideoAds"},
        {23, "showInterAds"},
        {24, "showBannerAds"},
        {25, "hideBannerAds"},
        {26, "showNativeAds"},
        {27, "hideNativeAds"},
        {28, "showFloatAds"},
        {29, "hideFloatAds"},
        {30, "initLeaderboard"},
        {31, "showLeaderboard"},
        {32, "reportLeaderboard"},
        {33, "share"},
        {34, "vibrator"},
        {35, "connectSNS"},
        {36, "localNotification"},
        {37, "cleanNotification"},
        {38, "updatePrice"},
        {39, "home"},
        {41, "showBoxAds"},
        {42, "hideBoxAds"},
        {43, "cameraScan"},
        {44, "savePhoto"},
        {45, "checkCloudArchive"},
        {46, "uploadCloudArchive"},
        {47, "downloadCloudArchive"},
        {48, "updateAdsConfig"},
        {49, "queryAuthInfo"},
        {50, "fetchAppLinkData"},
    };
    return table;
}

// An argument the caller left out reads as empty text instead of going past the end of the list.
std::string Arg(const ShellArgs& args, size_t index) {
    return index < args.size() ? args[index].Text() : std::string();
}

// The default covers both a missing argument and one that holds no int32_t. For callback ids the
// default of -1 matters: Answer drops negative ids, so a call without an id simply gets no answer.
int32_t IntArg(const ShellArgs& args, size_t index, int32_t def = -1) {
    if (index >= args.size()) return def;
    const auto* value = args[index].As<int32_t>();
    return value ? *value : def;
}

// Tries the types one after another and keeps each as its own JSON type, so a flag is written as
// true and not as text. A value of a type not tried here becomes JSON null, which keeps its key in
// the event.
json::JToken EventValue(const ShellValue& value) {
    if (const auto* text = value.As<std::string>()) return json::JToken(*text);
    if (const auto* flag = value.As<bool>()) return json::JToken(*flag);
    if (const auto* number = value.As<int32_t>()) return json::JToken(*number);
    if (const auto* number = value.As<int64_t>()) return json::JToken(*number);
    if (const auto* number = value.As<double>()) return json::JToken(*number);
    if (const auto* array = value.As<ShellJsonArray>()) {
        return json::JArray::OptParse(array->text);
    }
    return json::JNull();
}

}  // namespace

DesktopShell::DesktopShell(DesktopShellOptions options) : options_(std::move(options)) {
    // The engine's log by default, so the shell's lines sit with the game's.
    log_ =
        options_.log ? options_.log : LogSink([](const std::string& line) { platform::Log(line); });
    // Without an engine there is nothing to draw on, so overlays_ stays null and Overlays returns
    // null.
    if (options_.engine != nullptr) overlays_ = std::make_unique<ShellOverlays>(*options_.engine);
    // After this notifySend always has a value, which the "localNotification" handler relies on
    // when it dereferences it unchecked. A value set by the caller wins, even in a headless run.
    if (!options_.notifySend)
        options_.notifySend = options_.engine != nullptr && !options_.engine->IsHeadless();
    // Only a real JSON boolean overrides the option; a missing switch, or one written as text or a
    // number, leaves it alone.
    const json::JToken videoReady = json::JObject::OptParse(options_.configJson)["VideoReady"];
    if (videoReady.IsBool()) options_.videoReady = videoReady.AsBool();
    AddHandlers();
    AddAdvertHandlers();
}

DesktopShell::~DesktopShell() = default;

std::string DesktopShell::ReadConfig(const std::string& assetsRoot, const LogSink& log) {
    const LogSink sink = SinkOrStandardError(log);
    std::ifstream in(assetsRoot + "/ShellConfig.json");
    if (!in) {
        sink("DesktopShell: ShellConfig.json is missing; the shell configuration is empty");
        return "{}";
    }
    std::stringstream text;
    text << in.rdbuf();
    // The null object as fallback tells unusable text apart from a valid but empty object: "{}"
    // passes through quietly, while an array or broken JSON is logged and replaced.
    const json::JObject config = json::JObject::OptParse(text.str(), json::JObject(nullptr));
    if (config.IsAbsent()) {
        sink("DesktopShell: ShellConfig.json is not a JSON object; the configuration is empty");
        return "{}";
    }
    return config.ToString();
}

// Ends in a value or a ShellError. An unknown class throws at once; a known class with an unknown
// operation falls out of its branch to the throw at the end.
ShellValue DesktopShell::CallStatic(const std::string& className, const std::string& operation,
                                    const ShellArgs& args) {
    if (className == options_.packageName + ".AppActivity") {
        if (operation == "loadAll") {
            ++loadAllCount_;
            return {};
        }
        if (operation == "getV") {
            const int32_t which = IntArg(args, 0);
            if (which == 2) return kBridgeClass;
            if (which == 3) return kCallbackInterface;
            return std::string();
        }
    } else if (className == kBridgeClass) {
        if (operation == "ins") return ShellObject{1};
        if (operation == "getFunc") {
            const auto& table = OperationsById();
            // Number 11 gives "login". A missing number reads as -1, which is not in the table, so
            // it gives an empty name and no error.
            auto found = table.find(IntArg(args, 0));
            return found == table.end() ? std::string() : found->second;
        }
        if (operation == "getV") {
            return IntArg(args, 0) == 3 ? kCallbackInterface : std::string();
        }
    } else {
        throw ShellError("class not found: " + className);
    }
    throw ShellError("no static operation " + operation + " on " + className);
}

ShellValue DesktopShell::Call(ShellObject instance, const std::string& operation,
                              const ShellArgs& args) {
    // "ins" gives out handle 1 and no other, so any other handle did not come from this shell.
    if (instance.handle != 1) throw ShellError("no such instance");
    auto handler = handlers_.find(operation);
    if (handler == handlers_.end()) throw ShellError("no operation " + operation);
    return handler->second(args);
}

void DesktopShell::Answer(int32_t id, const std::string& content) {
    // The receiver is empty until "setCallback" has run, and an answer given before then is lost,
    // not queued.
    if (id < 0 || !receiver_) return;
    receiver_->onCallback(id, content);
}

void DesktopShell::RaiseEvent(const std::string& evt, const std::string& content) {
    if (receiver_) receiver_->onEvent(evt, content);
}

void DesktopShell::Unavailable(const std::string& operation) {
    Log("DesktopShell: " + operation + " is not available on desktop");
}

std::string DesktopShell::DeviceId() {
    // Settled on first use and kept for the life of the shell, so "getDeviceID" and the visitor's
    // login name agree. Without a data folder the id is new for each shell.
    if (deviceId_.empty()) {
        deviceId_ =
            options_.dataDir.empty() ? NewUuid() : KeptUuid(options_.dataDir + "/device-id");
    }
    return deviceId_;
}

void DesktopShell::Report(const std::string& actionId, const ShellMap* parameters) {
    // Stays an empty object when the event has no parameters, so every line has the same three
    // keys.
    json::JObject params;
    if (parameters) {
        for (const auto& [key, value] : *parameters) params.Add(key, EventValue(value));
    }
    // The engine's wall clock, so that a run started at a given time (--now) logs that time.
    const int64_t now =
        options_.engine ? options_.engine->WallClockSeconds() : Engine::MachineClockSeconds();
    json::JObject line{{"event", actionId}, {"params", params}, {"time", now}};
    if (options_.dataDir.empty()) {
        Log("DesktopShell: event " + actionId + " (no data folder to keep it)");
        return;
    }
    // Opened in append mode for each event, so lines from earlier events and runs stay. Each event
    // is one object on a line of its own, which lets the file be read line by line.
    std::ofstream out(options_.dataDir + "/analytics.jsonl", std::ios::app);
    out << line.ToString() << "\n";
    if (!out) Log("DesktopShell: could not append to analytics.jsonl");
}

// Fills the map that Call searches. Each handler captures this, so the handlers must not outlive
// the shell. A name without an entry makes Call throw, which is why operations that do nothing on
// desktop are stored as well.
void DesktopShell::AddHandlers() {
    auto& h = handlers_;
    h["setCallback"] = [this](const ShellArgs& args) -> ShellValue {
        const auto* receiver =
            args.empty() ? nullptr : args[0].As<std::shared_ptr<CallbackReceiver>>();
        // Calling with no argument, or with something other than a receiver, clears the current
        // one, and answers and events are dropped from then on.
        receiver_ = receiver ? *receiver : nullptr;
        return {};
    };
    h["init"] = [this](const ShellArgs& args) -> ShellValue {
        json::JObject config = json::JObject::OptParse(options_.configJson);
        // The login data (it may hold a token) goes to the login module alone, not into the
        // configuration every module can read.
        const json::JToken login = config["LoginData"];
        config.Remove("LoginData");
        config.Remove("VideoReady");  // the shell's own switch
        json::JObject answer{{"Config", config}};
        // The key is present in every answer: login data that is missing or not an object is sent
        // as null.
        answer.Add("LoginData", login.IsObject() ? login : json::JToken(json::JNull()));
        Answer(IntArg(args, 0), answer.ToString());
        return {};
    };
    h["getChannelName"] = [](const ShellArgs&) -> ShellValue { return "desktop"; };
    h["getPkgType"] = [](const ShellArgs&) -> ShellValue { return "desktop"; };
    h["getDeviceID"] = [this](const ShellArgs&) -> ShellValue { return DeviceId(); };
    h["getDeviceInfo"] = [this](const ShellArgs&) -> ShellValue {
        json::JObject info{{"OS", "Linux"}};
        if (options_.engine != nullptr) {
            info.Add("ScreenWidth", options_.engine->Options().pixelWidth);
            info.Add("ScreenHeight", options_.engine->Options().pixelHeight);
        }
        return info.ToString();
    };
    h["reportEvent"] = [this](const ShellArgs& args) -> ShellValue {
        // The map is only lent to Report for this call; the argument list keeps it alive. Without
        // a second argument the event is kept with no parameters.
        const auto* map = args.size() > 1 ? args[1].As<std::shared_ptr<ShellMap>>() : nullptr;
        Report(Arg(args, 0), map ? map->get() : nullptr);
        return {};
    };
    h["login"] = [this](const ShellArgs& args) -> ShellValue {
        const json::JObject visitor{{"Status", true},
                                    {"Visitor", true},
                                    {"UserID", "visitor-" + DeviceId()},
                                    {"UserName", "Visitor"}};
        // The callback id is the second argument here, whereas "init" takes it as the first. The
        // login always succeeds, and the user id is "visitor-" followed by the device id.
        Answer(IntArg(args, 1), visitor.ToString());
        return {};
    };
    h["logout"] = [this](const ShellArgs&) -> ShellValue {
        RaiseEvent("User.Logout", "{}");
        return {};
    };
    h["localNotification"] = [this](const ShellArgs& args) -> ShellValue {
        ShellNotification note;
        note.title = Arg(args, 0);
        note.message = Arg(args, 1);
        // Time and repeat are optional: one that is missing or of another type keeps its default
        // of 0 or false, and the notification is still accepted.
        if (args.size() > 2) {
            if (const auto* time = args[2].As<int64_t>()) note.time = *time;
        }
        if (args.size() > 3) {
            if (const auto* repeat = args[3].As<bool>()) note.isRepeatDay = *repeat;
        }
        Log("DesktopShell: notification at " + std::to_string(note.time) + ": " + note.title);
        if (*options_.notifySend) SendToDesktop(note.title, note.message);
        // Moved into the list last, because the log line and the desktop call above still read its
        // texts.
        notifications_.push_back(std::move(note));
        return {};
    };
    h["cleanNotification"] = [this](const ShellArgs&) -> ShellValue {
        notifications_.clear();
        Log("DesktopShell: notifications cleared");
        return {};
    };
    h["quit"] = [this](const ShellArgs&) -> ShellValue {
        // A quit function given in the options replaces the engine's own quit; with neither, the
        // call does nothing.
        if (options_.quit) {
            options_.quit();
        } else if (options_.engine != nullptr) {
            options_.engine->RequestQuit();
        }
        return {};
    };
    for (const char* name :
         {"openUserCenter", "openWebView", "review", "moreGame", "home", "initLeaderboard",
          "showLeaderboard", "reportLeaderboard", "share", "vibrator", "queryAuthInfo",
          "updateAdsConfig", "showNativeAds", "hideNativeAds", "showFloatAds", "hideFloatAds",
          "showBoxAds", "hideBoxAds",
          // A shell without these services never answers their callbacks.
          "connectSNS", "cameraScan", "savePhoto", "checkCloudArchive", "uploadCloudArchive",
          "downloadCloudArchive", "fetchAppLinkData"}) {
        // Copied into a string so that each handler owns its name and logs the operation it was
        // stored under.
        const std::string operation = name;
        h[operation] = [this, operation](const ShellArgs&) -> ShellValue {
            Unavailable(operation);
            return {};
        };
    }
}

}  // namespace platform::shell
