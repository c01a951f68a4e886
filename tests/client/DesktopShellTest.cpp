/*
 * Runs the client on the desktop shell, with a headless engine and a temporary data folder. A
 * request goes through the native module to the shell, which may draw a dialog in the engine; the
 * test taps a button, runs frames and receives the answer as JSON in its callback. Side effects
 * are read from the shell's own state, the log or files in the data folder. Cases that use the
 * native module must call Start first, while a few speak to a shell directly.
 */
#include "platform/shell/DesktopShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/Client.h"
#include "client/native/NativeFunctions.h"
#include "client/native/NativeModule.h"
#include "client/services/LoginModule.h"
#include "client/services/StatEvent.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/shell/ShellOverlays.h"
#include "platform/ui/Text.h"

namespace client {
namespace {

namespace fs = std::filesystem;

// A file that is missing gives no lines, so callers check the count or use at() before they rely
// on an entry.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A full client on the desktop shell, with a data folder of its own.
class DesktopRun : public ::testing::Test {
  protected:
    DesktopRun() {
        log.SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::temp_directory_path() / ("nonogram-shell-" + std::string(info->name()));
        // Clears what an interrupted run may have left. Some cases expect an exact number of
        // analytics lines, which old content would spoil.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.dataDir = dataDir.string();
        options.inMemoryStore = true;
        options.seed = 1;
        engine = platform::CreateHeadlessEngine(options);
        platform::shell::DesktopShellOptions shellOptions;
        shellOptions.dataDir = dataDir.string();
        // The shell gets a plain pointer, so the engine has to outlive it.
        shellOptions.engine = engine.get();
        shellOptions.configJson =
            R"({"SupportIAP":true,"TypeName":"desktop","cd_Time":"120",)"
            R"("LoginData":{"uid":"local","token":"local-secret"},"IAPPrice":{"coins_1":"$0.99"}})";
        shell = std::make_unique<platform::shell::DesktopShell>(shellOptions);
    }
    ~DesktopRun() override {
        // The order matters: the client uses the shell, and the shell points to the engine. The
        // folder goes last, once those that write into it are gone.
        Client::Destroy();
        shell.reset();
        engine.reset();
        fs::remove_all(dataDir);
    }

    Client& Start() {
        Client* client = Client::Create(*shell);
        client->Init([this] { ready = true; });
        // The shell's init answer reaches the client in a frame, so without this one the client
        // would not be ready.
        engine->RunFrame();
        return *client;
    }

    // Shows an advert, runs `seconds` of frames, closes it; the finish answer.
    std::string WatchAndClose(bool rewarded, double seconds) {
        NativeModule& native = *Client::Ins()->Native;
        std::vector<std::string> order;
        // Each callback adds its label and the JSON it got, so one list shows both order and
        // content. An absent object adds the label alone. The list is a local held by reference,
        // so both answers have to arrive before this method returns.
        auto keep = [&order](const char* what) {
            return [&order, what](const json::JObject& o) {
                order.push_back(std::string(what) + (o.IsAbsent() ? "" : o.ToString()));
            };
        };
        if (rewarded) {
            native.ShowVideoAds("revive", keep("start"), keep("finish"));
        } else {
            native.ShowInterAds("game_end", keep("start"), keep("finish"));
        }
        platform::Automation bot(*engine);
        bot.Wait(seconds);
        EXPECT_TRUE(bot.Tap("ShellAdvert/Card/Close")) << bot.Error();
        // Closing only triggers the finish answer, which needs frames to be delivered.
        bot.Frames(2);
        EXPECT_EQ(order.size(), 2u);
        EXPECT_EQ(order.at(0), R"(start{"Status":true})");
        // EXPECT does not stop the method, so the size is tested again before the second entry is
        // read.
        return order.size() > 1 ? order[1] : std::string();
    }

    platform::LogCapture log;
    fs::path dataDir;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::shell::DesktopShell> shell;
    bool ready = false;
};

TEST_F(DesktopRun, StartUpWalkReachesReadyWithTheShellsConfiguration) {
    Client& client = Start();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(Client::IsInited());
    EXPECT_TRUE(client.Config.SupportIAP);
    EXPECT_EQ(client.Config.TypeName, "desktop");
    // The shell's configuration gives cd_Time as the text "120".
    EXPECT_FLOAT_EQ(client.Config.cd_Time, 120);
    EXPECT_EQ(client.Login->LoginData["uid"].AsString(), "local");
    EXPECT_TRUE(client.Config["LoginData"].IsNone());  // the token stays with the login module
    EXPECT_EQ(shell->LoadAllCount(), 1);
    EXPECT_EQ(client.Native->GetPkgType(), "desktop");
    EXPECT_EQ(client.Native->GetChannelName(), "desktop");
    EXPECT_TRUE(client.Native->GetDeviceInfo()["OS"].IsString());
}

TEST_F(DesktopRun, DeviceIdIsOneUuidKeptInTheDataFolder) {
    Client& client = Start();
    const std::string id = client.Native->GetDeviceID();
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Lines(dataDir / "device-id").at(0), id);
    // A new shell on the same folder answers the same identifier.
    platform::shell::DesktopShellOptions again;
    again.dataDir = dataDir.string();
    // This shell shares nothing with the first but the folder, so an equal answer must come from
    // the stored file.
    platform::shell::DesktopShell second(again);
    EXPECT_EQ(second.Call({1}, "getDeviceID", {}).Text(), id);
}

TEST_F(DesktopRun, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    Start();
    // Closing after 5.2 seconds pays and after 2.0 does not, so the required time lies between
    // them. The advert without a reward reports success even after half a second, as there is
    // nothing to earn.
    EXPECT_EQ(WatchAndClose(true, 5.2), R"(finish{"Status":true})");
    EXPECT_EQ(WatchAndClose(true, 2.0), R"(finish{"Status":false})");
    EXPECT_EQ(WatchAndClose(false, 0.5), R"(finish{"Status":true})");
    EXPECT_FALSE(shell->Overlays()->AdvertShown());
}

// The scripted run of the issue: a rewarded video watched to the end, one closed early, the
// analytics log holding the reported events, and no secret of the shell's login data in the log.
TEST_F(DesktopRun, RewardedVideosAndTheirAnalyticsLines) {
    Start();
    const EventParameters revive = {{"Revive", json::JToken("ReviveDialog")}};
    StatEvent::Ad_Reward_Any_Click.Trigger(revive);
    ASSERT_EQ(WatchAndClose(true, 5.5), R"(finish{"Status":true})");
    StatEvent::Ad_Reward_Any_Finish.Trigger(revive);
    StatEvent::Ad_Reward_Revival_Click.Trigger(
        EventParameters{{"Ad_Reward_Revival_Click", json::JToken(int32_t{1})}});
    ASSERT_EQ(WatchAndClose(true, 1.0), R"(finish{"Status":false})");
    // Each reported event is one line holding a JSON object, in the order of the triggers. The two
    // adverts shown in between add no lines of their own.
    const auto lines = Lines(dataDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::JObject::Parse(lines[0])["event"].AsString(), "Ad_Reward_Any_Click");
    EXPECT_EQ(json::JObject::Parse(lines[1])["params"]["Revive"].AsString(), "ReviveDialog");
    EXPECT_EQ(json::JObject::Parse(lines[2])["params"]["Ad_Reward_Revival_Click"].AsInt(), 1);
    // The token was part of the start configuration, so this also covers whatever was logged while
    // the client started.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("local-secret"), std::string::npos) << line;
    }
}

TEST_F(DesktopRun, VideoThatIsNotReadyAnswersAFailedFinish) {
    Start();
    shell->SetVideoReady(false);
    NativeModule& native = *Client::Ins()->Native;
    EXPECT_FALSE(native.IsVideoAdsReady("revive"));
    std::string finish;
    bool started = false;
    native.ShowVideoAds(
        "revive", [&](const json::JObject&) { started = true; },
        [&](const json::JObject& o) { finish = o.ToString(); });
    // The refusal also arrives through a frame. There is no start answer and no dialog, so game
    // code that waits for start alone would wait for ever.
    engine->RunFrame();
    EXPECT_FALSE(started);
    EXPECT_EQ(finish, R"({"Status":false})");
    EXPECT_FALSE(shell->Overlays()->AdvertShown());
}

TEST_F(DesktopRun, StoreConfirmAnswersTheOrderAndCancelNothing) {
    Start();
    NativeModule& native = *Client::Ins()->Native;
    platform::Automation bot(*engine);
    // The order object the purchase module hands the store.
    const json::JObject order{{"id", 1},    {"name", "500 coins"}, {"storeID", "c.500"},
                              {"uid", "u"}, {"usPrice", 0.99f},    {"cnPrice", 6.0f},
                              {"count", 1}, {"desc", ""},          {"type", 0}};
    // Gives a placeholder when the dialog is not open, so a missing dialog fails as a text
    // comparison instead of a null access.
    auto label = [&](const char* name) {
        platform::Node* node = engine->Find(std::string("ShellStore/Card/") + name);
        return node ? node->GetComponent<platform::Text>()->GetText() : std::string("(none)");
    };
    // Both rounds use the same shell, so the second also shows that a closed dialog leaves the
    // store free for a new order.
    for (const char* button : {"Confirm", "Cancel"}) {
        SCOPED_TRACE(button);
        // An empty optional means that no answer has come. A cancelled purchase does answer, with
        // an absent object, and the two must be told apart.
        std::optional<std::string> answer, second;
        native.Order(order,
                     [&](const json::JObject& o) { answer = o.IsAbsent() ? "" : o.ToString(); });
        // A second purchase while the first is being confirmed is cancelled, not lost.
        native.Order(order,
                     [&](const json::JObject& o) { second = o.IsAbsent() ? "" : o.ToString(); });
        bot.Frames(1);
        // The second order is turned down within a frame while the first still waits for a button.
        EXPECT_EQ(second, "");
        EXPECT_FALSE(answer);
        EXPECT_EQ(label("Product"), "500 coins");
        // The label is made from usPrice, shown with two decimals; cnPrice is not used.
        EXPECT_EQ(label("Price"), "US$ 0.99");
        ASSERT_TRUE(bot.Tap(std::string("ShellStore/Card/") + button)) << bot.Error();
        bot.Frames(2);
        ASSERT_TRUE(answer);
        // Confirming hands back the same order object, so the purchase code can tell which product
        // was paid for.
        EXPECT_EQ(*answer, std::string(button) == "Confirm" ? order.ToString() : "");
    }
}

TEST_F(DesktopRun, OneAdvertAtATimeAndVideoReadinessFromTheConfiguration) {
    Start();
    NativeModule& native = *Client::Ins()->Native;
    std::vector<std::string> answers;
    auto keep = [&answers](const char* what) {
        return [&answers, what](const json::JObject& o) {
            answers.push_back(std::string(what) + o.ToString());
        };
    };
    native.ShowVideoAds("first", keep("start1"), keep("finish1"));
    native.ShowInterAds("second", keep("start2"), keep("finish2"));
    platform::Automation bot(*engine);
    bot.Wait(5.5);
    ASSERT_TRUE(bot.Tap("ShellAdvert/Card/Close")) << bot.Error();
    bot.Frames(2);
    // The refused advert finishes first, without a start, because it never waits for the one on
    // screen. finish1 comes only after the tap, and with true since 5.5 seconds were watched.
    EXPECT_EQ(answers,
              (std::vector<std::string>{R"(start1{"Status":true})", R"(finish2{"Status":false})",
                                        R"(finish1{"Status":true})"}));

    platform::shell::DesktopShellOptions noVideo;
    noVideo.configJson = R"({"VideoReady":false})";
    platform::shell::DesktopShell withoutVideo(noVideo);
    EXPECT_EQ(*withoutVideo.Call({1}, "isVideoAdsReady", {"revive"}).As<bool>(), false);
    // The fixture's configuration does not mention VideoReady, and video then counts as ready.
    EXPECT_EQ(*shell->Call({1}, "isVideoAdsReady", {"revive"}).As<bool>(), true);
}

TEST_F(DesktopRun, AnalyticsNotificationsLogoutAndPrices) {
    Client& client = Start();
    const EventParameters params = {{"level", json::JToken(int32_t{4})}};
    client.Native->ReportEvent("level_start", &params);
    const auto lines = Lines(dataDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    const json::JObject line = json::JObject::Parse(lines[0]);
    EXPECT_EQ(line["event"].AsString(), "level_start");
    EXPECT_EQ(line["params"]["level"].AsInt(), 4);
    // The value depends on the clock, so only a lower bound can be checked.
    EXPECT_GT(line["time"].AsLong(), 1600000000);

    client.Native->LocalNotification("Come back", "A puzzle waits", 1700000000, true);
    // The desktop shell keeps scheduled notifications in a list and logs them, which lets the test
    // see them without waiting for their time.
    ASSERT_EQ(shell->Notifications().size(), 1u);
    EXPECT_TRUE(shell->Notifications()[0].isRepeatDay);
    EXPECT_TRUE(log.Contains("Come back"));
    client.Native->CleanNotification();
    EXPECT_TRUE(shell->Notifications().empty());

    client.Native->UpdatePrice(json::JObject{});
    // The price is the one given under IAPPrice in the shell's start configuration, read here from
    // the native layer.
    EXPECT_EQ(client.Config.NativeConfig["IAPPrice"]["coins_1"].AsString(), "$0.99");

    int logouts = 0;
    struct Counter {
        int* n;
        void On(const json::JObject&) { ++*n; }
    } counter{&logouts};
    // The listener is bound to the address of counter, which must therefore still exist when the
    // event is raised.
    client.Native->RegisterEvent("User.Logout", NativeEventListener(&counter, &Counter::On));
    client.Native->Logout();
    // No frame is run in between: the logout event reaches its listeners inside the call.
    EXPECT_EQ(logouts, 1);

    client.Native->Share("t", "", "u");
    EXPECT_TRUE(log.Contains("share is not available on desktop"));
}

// The dialogs drawn over the game; NONOGRAM_SCREENSHOTS names a folder to keep the pictures.
TEST_F(DesktopRun, AdvertStoreAndBannerAreDrawnOverTheGame) {
    Client& client = Start();
    platform::Automation bot(*engine);
    const char* keep = std::getenv("NONOGRAM_SCREENSHOTS");
    // An ASSERT that fails in here leaves only the lambda, so the case goes on with the next
    // picture. The lambda must return void for ASSERT to compile.
    auto shot = [&](const std::string& name) {
        const fs::path file = dataDir / (name + ".png");
        ASSERT_TRUE(bot.Screenshot(file.string())) << bot.Error();
        EXPECT_GT(fs::file_size(file), 1000u);
        // The fixture deletes its data folder at the end, so pictures worth keeping are copied out
        // of it.
        if (keep != nullptr)
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
    };
    client.Native->ShowBannerAds("menu", nullptr, nullptr);
    client.Native->ShowVideoAds("revive", nullptr, nullptr);
    // One second is well short of the full length, so the countdown is still on screen, and the
    // banner stays in place next to it.
    bot.Wait(1.0);
    EXPECT_TRUE(bot.ExpectNode("ShellAdvert/Card/Countdown"));
    EXPECT_TRUE(bot.ExpectNode("ShellBanner/Strip"));
    shot("shell-advert");
    // The advert is closed first so that the store dialog appears alone in the second picture.
    ASSERT_TRUE(bot.Tap("ShellAdvert/Card/Close"));
    client.Native->Order(json::JObject{{"name", "500 coins"}, {"usPrice", 0.99f}}, nullptr);
    bot.Frames(2);
    shot("shell-store");
}

// Every function of the game's table resolves by its id to an operation the shell answers.
TEST(DesktopShellTable, AnswersEveryFunctionOfTheTable) {
    platform::LogCapture log;
    log.SetEcho(false);
    // Built without an engine, a folder or a configuration, so each operation has to cope with
    // having none of them.
    platform::shell::DesktopShell shell({});
    const std::string bridge = platform::shell::DesktopShell::kBridgeClass;
    for (const auto& [name, id] : funcIdMap()) {
        SCOPED_TRACE(name);
        // The shell turns the number back into a name, and that name, not the table's, is used for
        // the call below. A wrong number would therefore also call the wrong operation.
        const std::string operation = shell.CallStatic(bridge, "getFunc", {id}).Text();
        EXPECT_EQ(operation, name);
        // This operation is a static call that yields the bridge object. The others are called on
        // an instance, and with no arguments, so they must accept an empty list.
        if (name == "ins") {
            EXPECT_NE(shell.CallStatic(bridge, operation, {}).As<platform::shell::ShellObject>(),
                      nullptr);
        } else {
            EXPECT_NO_THROW(shell.Call({1}, operation, {}));
        }
    }
}

TEST_F(DesktopRun, BridgeRefusesUnknownClassesAndOperations) {
    EXPECT_THROW(shell->CallStatic("no.Such", "loadAll", {}), platform::shell::ShellError);
    EXPECT_THROW(shell->Call({1}, "teleport", {}), platform::shell::ShellError);
    // An unknown function number does not raise an error, unlike an unknown class or operation; it
    // is answered with a text.
    EXPECT_EQ(
        shell->CallStatic(platform::shell::DesktopShell::kBridgeClass, "getFunc", {40}).Text(), "");
}

}  // namespace
}  // namespace client
