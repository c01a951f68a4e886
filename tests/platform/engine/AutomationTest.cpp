/*
 * Drives a headless engine with commands and compares what the game components saw with an
 * expected journal. A command turns into input, engine frames carry it to the node under the
 * pointer, and the component there adds an entry to the shared Journal. A command that fails
 * returns false and leaves its reason in Error(). Single lines, whole scripts and sessions with
 * replies are covered: a script stops at the first failure, a session goes on. Positions are
 * canvas units with y growing downwards and the centre at 540 x 960.
 */
#include "platform/engine/Automation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Recorder.h"
#include "TempAssets.h"
#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/errors/CaughtErrors.h"
#include "platform/store/PlayerDatabase.h"

namespace platform::testing {
namespace {

// Writes each event it receives into the journal with its x position cut to a whole number, so one
// string comparison checks both order and place. Drags are only counted, since a single stroke
// sends many.
struct Tappable : Component {
    explicit Tappable(Journal* j) : j(j) {}
    // Without this the pointer events of these tests would not find the node.
    bool IsRaycastTarget() const override { return true; }
    void OnPointerClick(PointerEventData& e) override {
        j->Add("click@" + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnScroll(PointerEventData& e) override {
        j->Add("scroll" + std::to_string(static_cast<int>(e.scrollDelta.y)) + "@" +
               std::to_string(static_cast<int>(e.position.x)));
    }
    void OnPinch(PointerEventData& e) override {
        // The scale is written as a percentage, so 1.5 becomes "pinch150%".
        j->Add("pinch" + std::to_string(static_cast<int>(e.pinchScale * 100)) + "%@" +
               std::to_string(static_cast<int>(e.position.x)));
    }
    // Back and text are not sent to a node but have to be polled, and they hold for the current
    // frame only.
    void Update() override {
        if (GetEngine().GetInput().BackPressedThisFrame()) j->Add("back");
        for (const auto& text : GetEngine().GetInput().TextInputThisFrame()) j->Add("text:" + text);
    }
    Journal* j;
    int drags = 0;
};

// Tells which button pressed it and which the polled input holds.
struct ButtonWatcher : Tappable {
    using Tappable::Tappable;
    // The event tells which button went down, while Update below asks the polled input; the tests
    // want both to agree.
    void OnPointerDown(PointerEventData& e) override {
        j->Add(std::string(e.secondary ? "rdown@" : "down@") +
               std::to_string(static_cast<int>(e.position.x)));
    }
    // Replaces the base class's Update, so this component records neither back nor text. Only the
    // release of the right button is written, because a left one already shows as a click.
    void Update() override {
        const Input& in = GetEngine().GetInput();
        if (in.PointerPressedThisFrame())
            j->Add(in.PointerSecondary() ? "held:right" : "held:left");
        if (in.PointerReleasedThisFrame() && in.PointerSecondary()) j->Add("let-go:right");
    }
};

// Offers one active target in the middle of the canvas and one inactive node. The journal is
// declared before the engine and so outlives it, which the components need because they keep a
// pointer to it.
class AutomationTest : public ::testing::Test {
  protected:
    AutomationTest() {
        log_.SetEcho(false);
        EngineOptions options;
        options.inMemoryStore = true;
        engine_ = CreateHeadlessEngine(options);
        Node* button = engine_->Root()->CreateChild("Button");
        button->SetSizeDelta({200, 200});  // centred: 440..640 x 860..1060
        target_ = button->AddComponent<Tappable>(&j_);
        Node* hidden = engine_->Root()->CreateChild("Hidden");
        hidden->SetActive(false);
    }
    Journal j_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
    Tappable* target_ = nullptr;
};

TEST_F(AutomationTest, TapByPathAndByPointDragKeysAndText) {
    Automation bot(*engine_);
    ASSERT_TRUE(bot.Tap("Button")) << bot.Error();
    bot.TapAt({100, 100});  // nothing there
    // Both ends lie inside the button's 440..640, so the release also counts as a click, at 630.
    // The 6 steps arrive as 6 drag events.
    bot.Drag({450, 900}, {630, 900}, 6);
    bot.Key("Escape");
    bot.Text("你好");
    EXPECT_EQ(j_.Joined(), "click@540 click@630 back text:你好");
    EXPECT_EQ(target_->drags, 6);
    EXPECT_FALSE(bot.Tap("Hidden"));
    EXPECT_EQ(bot.Error(), "node \"Hidden\" is not active");
    EXPECT_FALSE(bot.Tap("Nowhere"));
}

// The right button strokes like the left (down, drags, the held pointer) but clicks nothing;
// the other button pressed meanwhile only moves the pointer, and the held one's release ends it.
TEST_F(AutomationTest, RightButtonPressesAndDragsButClicksNothing) {
    // Pad is created after Button and covers it exactly, so it receives the events and Button's
    // own component stays silent.
    Node* pad = engine_->Root()->CreateChild("Pad");
    pad->SetSizeDelta({200, 200});  // over the button
    auto* watcher = pad->AddComponent<ButtonWatcher>(&j_);
    Automation bot(*engine_);
    std::istringstream script(
        "rtap 540 960\nrdrag 450 900 630 900 4\nrpress 500 900\nrelease\ntap 600 960\n");
    std::ostringstream errors;
    ASSERT_TRUE(bot.RunScript(script, errors, "play.txt")) << errors.str();
    EXPECT_EQ(j_.Joined(),
              "rdown@540 held:right let-go:right rdown@450 held:right let-go:right rdown@500 "
              "held:right let-go:right down@600 held:left click@600");
    EXPECT_EQ(watcher->drags, 4);

    j_.lines.clear();
    HostEvent left;
    left.type = HostEventType::PointerDown;
    // Host events carry screen pixels while the bot takes canvas units, so the point has to be
    // converted.
    left.pixel = engine_->GetInput().CanvasToScreen({560, 960});
    bot.Press({520, 960}, true);
    engine_->GetHost().PushEvent(left);  // the left button goes down during the right press
    engine_->RunFrame();
    // Letting go of the left button must not end the press, which belongs to the right one. The
    // pointer has still moved to the left button's 560.
    left.type = HostEventType::PointerUp;
    engine_->GetHost().PushEvent(left);
    engine_->RunFrame();
    EXPECT_TRUE(engine_->GetInput().PointerHeld());
    EXPECT_TRUE(engine_->GetInput().PointerSecondary());
    EXPECT_EQ(engine_->GetInput().PointerCanvasPosition().x, 560);
    bot.Release();
    EXPECT_FALSE(engine_->GetInput().PointerHeld());
    EXPECT_EQ(j_.Joined(), "rdown@520 held:right let-go:right");
    // Too few numbers, words in place of numbers, and a drag of zero steps.
    for (const char* line : {"rtap 1", "rdrag 1 2 3", "rpress x y", "rdrag 1 2 3 4 0"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(bot.RunLine(line));
        EXPECT_FALSE(bot.Error().empty());
    }
}

TEST_F(AutomationTest, ScriptRunsLineByLineAndStopsAtTheFirstFailure) {
    Automation bot(*engine_);
    std::istringstream script(
        "# a comment\n\nframes 3\ntap Button\nwait 0.5\nexpect-node Button\n"
        "expect-node Hidden\ntap Button\n");
    std::ostringstream errors;
    EXPECT_FALSE(bot.RunScript(script, errors, "play.txt"));
    EXPECT_EQ(errors.str(), "play.txt:7: expect-node Hidden: node \"Hidden\" is not active\n");
    EXPECT_EQ(j_.Joined(), "click@540");  // the line after the failure never ran
    // Half a second from wait plus five frames of 1/60 second: three from "frames 3" and two for
    // the tap. The small margin allows for rounding.
    EXPECT_GE(engine_->GetTime().unscaledTime, 0.5 + 5 / 60.0 - 1e-9);
}

TEST_F(AutomationTest, WheelTurnsWhereThePointerIsAndPinchSpreadsAboutItsCentre) {
    Automation bot(*engine_);
    std::istringstream script(
        "wheel 0 -3\nmove 500 900\nwheel 0 -3\npinch 600 1000 1.5\npinch 100 100 2\n"
        "tap Button\nwheel 0 2\npinch 540 960 0\nwheel 0 1\n");
    std::ostringstream errors;
    EXPECT_FALSE(bot.RunScript(script, errors, "play.txt"));
    EXPECT_EQ(errors.str(),
              "play.txt:8: pinch 540 960 0: pinch needs X Y SCALE, with SCALE above 0 (above 1 "
              "zooms in)\n");
    // Nothing is where the first wheel turns (the canvas' corner) nor where the second pinch is.
    EXPECT_EQ(j_.Joined(), "scroll-3@500 pinch150%@600 click@540 scroll2@540");
}

TEST_F(AutomationTest, MalformedLinesFail) {
    Automation bot(*engine_);
    // Covers missing and surplus arguments, words in place of numbers, an unknown command and
    // values out of range. 1e300 is a well-formed number but far too large for a scale.
    const char* bad[] = {"jump 1 2",
                         "press 1",
                         "drag 1 2 3",
                         "drag 1 2 3 4 0",
                         "frames -1",
                         "wait soon",
                         "key",
                         "release now",
                         "tap",
                         "wheel 1",
                         "wheel up 2",
                         "wheel 1 2 3",
                         "pinch 1 2",
                         "pinch 1 2 0",
                         "pinch 1 2 -1.5",
                         "pinch 1 2 1e300",
                         "pinch 1 2 x"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(bot.RunLine(line));
        EXPECT_FALSE(bot.Error().empty());
    }
}

// An exception in game code does not end the frame, so the script has to look for caught errors
// after a line and fail that line itself. Its message names the callback, the node and the
// exception's text.
TEST_F(AutomationTest, ALineDuringWhichGameCodeThrowsFailsNamingTheExceptionAndWhere) {
    if (!StrictErrors()) GTEST_SKIP() << "built with NONOGRAM_STRICT_ERRORS=OFF";
    struct Breaks : Component {
        bool IsRaycastTarget() const override { return true; }
        void OnPointerDown(PointerEventData&) override { throw std::logic_error("no board"); }
    };
    Node* broken = engine_->Root()->CreateChild("Broken");
    // A negative y moves the node up from the centre: 960 - 600 = 360. That keeps it clear of
    // Button, which begins at 860.
    broken->SetAnchoredPosition({0, -600});  // centred at 540 x 360
    broken->SetSizeDelta({100, 100});
    broken->AddComponent<Breaks>();
    Automation bot(*engine_);
    std::istringstream script("tap Button\ntap 540 360\ntap Button\n");
    std::ostringstream errors;
    EXPECT_FALSE(bot.RunScript(script, errors, "play.txt"));
    EXPECT_EQ(errors.str(),
              "play.txt:2: tap 540 360: exception in OnPointerDown on Broken: no board\n");
    EXPECT_EQ(j_.Joined(), "click@540");  // the frame went on, the script did not
    EXPECT_FALSE(HasCaughtErrors());      // reported once, by the script
}

// A dump keeps settings and saves apart. A save that holds JSON is nested as JSON and can be
// indexed, while one that does not parse is kept as a plain string.
TEST_F(AutomationTest, ScreenshotDumpAndQuit) {
    TempAssets folder;
    engine_->Database().SetString("is_do_tutorial", "1");
    engine_->Database().Save("LevelProDict", R"({"0":3})");
    engine_->Database().Save("odd", "not json");
    Automation bot(*engine_);
    const std::string png = folder.Root() + "/shot.png";
    const std::string dump = folder.Root() + "/dump.json";
    std::istringstream script("screenshot " + png + "\ndump " + dump + "\nquit\nframes 5\n");
    std::ostringstream errors;
    ASSERT_TRUE(bot.RunScript(script, errors)) << errors.str();
    EXPECT_TRUE(engine_->HasQuit());
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::ifstream in(dump);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const json::JToken doc = json::JToken::Parse(text);
    EXPECT_EQ(doc["settings"]["is_do_tutorial"].AsString(), "1");
    EXPECT_EQ(doc["saves"]["LevelProDict"]["0"].AsInt(), 3);
    EXPECT_EQ(doc["saves"]["odd"].AsString(), "not json");
}

json::JToken ReadJson(const std::string& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return json::JToken::Parse(text);
}

// Runs the tree command first without hooks and then with them, to show that screens and texts
// come from the hooks alone, while names, paths, rectangles and active flags come from the nodes.
TEST_F(AutomationTest, TreeListsNodesWithTapRectsTextsAndTheScreensTheHooksReport) {
    TempAssets folder;
    Node* label = engine_->Root()->Find("Button")->CreateChild("Label");
    label->SetSizeDelta({100, 50});
    // This node is never switched off itself; it has to be reported inactive because its parent
    // is.
    engine_->Root()->Find("Hidden")->CreateChild("Inside");
    Automation bot(*engine_);
    const std::string bare = folder.Root() + "/bare.json";
    // Without hooks: no screens and no texts, the tree all the same.
    ASSERT_TRUE(bot.RunLine("tree " + bare)) << bot.Error();
    EXPECT_EQ(ReadJson(bare)["screens"].AsArray().Count(), 0);
    EXPECT_FALSE(ReadJson(bare)["root"]["children"][0].AsObject().ContainsKey("text"));

    // The hooks are set after the bot was made and still take effect, so they are looked up when
    // the command runs.
    AutomationHooks& hooks = engine_->GetAutomationHooks();
    hooks.openScreens = [] { return std::vector<std::string>{"UI/MainBoard", "UI/CommonTip"}; };
    // Returning nullopt leaves the "text" key out altogether, which Button's entry shows below.
    hooks.nodeText = [label](const Node& node) -> std::optional<std::string> {
        if (&node == label) return "Play";
        return std::nullopt;
    };
    const std::string file = folder.Root() + "/tree.json";
    ASSERT_TRUE(bot.RunLine("tree " + file)) << bot.Error();
    const json::JToken tree = ReadJson(file);
    EXPECT_EQ(tree["screens"][0].AsString(), "UI/MainBoard");
    EXPECT_EQ(tree["screens"][1].AsString(), "UI/CommonTip");
    const json::JToken root = tree["root"];
    EXPECT_EQ(root["path"].AsString(), "");
    const json::JToken button = root["children"][0];
    EXPECT_EQ(button["name"].AsString(), "Button");
    EXPECT_TRUE(button["active"].AsBool());
    // The four numbers are left, top, width and height in canvas units: 540 - 100 = 440 and 960 -
    // 100 = 860.
    const json::JToken rect = button["rect"];
    EXPECT_EQ(rect[0].AsFloat(), 440);
    EXPECT_EQ(rect[1].AsFloat(), 860);
    EXPECT_EQ(rect[2].AsFloat(), 200);
    EXPECT_EQ(rect[3].AsFloat(), 200);
    EXPECT_EQ(button["children"][0]["path"].AsString(), "Button/Label");
    EXPECT_EQ(button["children"][0]["text"].AsString(), "Play");
    EXPECT_FALSE(button.AsObject().ContainsKey("text"));
    const json::JToken hidden = root["children"][1];
    EXPECT_FALSE(hidden["active"].AsBool());
    EXPECT_FALSE(hidden["children"][0]["active"].AsBool());  // active in the hierarchy

    // The rect's centre is where a tap at X Y lands on the node.
    const float x = rect[0].AsFloat() + rect[2].AsFloat() / 2;
    const float y = rect[1].AsFloat() + rect[3].AsFloat() / 2;
    ASSERT_TRUE(bot.RunLine("tap " + std::to_string(x) + " " + std::to_string(y)));
    EXPECT_EQ(j_.Joined(), "click@540");

    EXPECT_FALSE(bot.RunLine("tree"));
    EXPECT_EQ(bot.Error(), "tree needs FILE.json");
    // The folders on this path do not exist, so opening the file fails and the command must say
    // so.
    EXPECT_FALSE(bot.RunLine("tree " + folder.Root() + "/no/such/folder/tree.json"));
    EXPECT_NE(bot.Error().find("could not write the tree"), std::string::npos);
}

// Each line up to quit gets exactly one reply, even the blank one, so the sender can match replies
// to lines. The result is false because two lines failed, although the session ran on to its quit.
TEST_F(AutomationTest, SessionAnswersEveryLineGoesOnAfterAFailureAndEndsAtQuit) {
    Automation bot(*engine_);
    std::istringstream commands(
        "tap Button\n\nexpect-node Hidden\nwait 1e30\ntap Button\nquit\n"
        "tap Button\n");
    std::ostringstream replies;
    EXPECT_FALSE(bot.RunSession(commands, replies));
    EXPECT_EQ(replies.str(),
              "ok\nok\n-:3: expect-node Hidden: node \"Hidden\" is not active\n"
              "-:4: wait 1e30: wait needs SECONDS from 0 to 3600 (virtual time)\nok\nok\n");
    EXPECT_EQ(j_.Joined(), "click@540 click@540");  // nothing after quit
    EXPECT_TRUE(engine_->HasQuit());
}

// The last line has no line break and must still run and be answered.
TEST_F(AutomationTest, SessionOfGoodLinesEndingWithItsInputSucceeds) {
    Automation bot(*engine_);
    std::istringstream commands("frames 2\ntap Button");
    std::ostringstream replies;
    EXPECT_TRUE(bot.RunSession(commands, replies));
    EXPECT_EQ(replies.str(), "ok\nok\n");
    EXPECT_FALSE(engine_->HasQuit());  // the caller quits, as after a script file
}

}  // namespace
}  // namespace platform::testing
