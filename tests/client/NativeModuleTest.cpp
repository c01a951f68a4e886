/*
 * Checks how the native module turns its methods into shell calls and brings answers back. The
 * first call that needs the shell discovers the bridge, and later ones go to its instance by
 * operation name. Callbacks are kept under numeric ids sent along with the call; answers come in
 * through the delegate and wait for the next frame, while events reach their listeners at once.
 * The fake shell's recorded calls and scripted results serve as the evidence.
 */
#include "client/native/NativeModule.h"

#include <gtest/gtest.h>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "client/Defines.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "platform/engine/Log.h"

namespace client {
namespace {

using platform::shell::ShellValue;

class NativeBridge : public ::testing::Test {
  protected:
    NativeBridge() { log.SetEcho(false); }
    std::unique_ptr<platform::Engine> engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    testing::FakeShell shell;
    // Declared last because it works on the shell above, which must be built before it and outlive
    // it. The function supplies the fallback device identifier.
    NativeModule native{shell, {}, [] { return std::string("platform-id"); }};
};

TEST_F(NativeBridge, DiscoveryRunsOnceOnTheFirstCall) {
    native.GetPkgType();
    native.Quit();
    native.Home();
    EXPECT_EQ(shell.StaticCount("loadAll"), 1);
    EXPECT_EQ(shell.calls[0].target, "com.example.fake.AppActivity");
    EXPECT_EQ(shell.calls[0].operation, "loadAll");
    EXPECT_EQ(shell.calls[1].operation, "getV");
    EXPECT_EQ(*shell.calls[1].args[0].As<int32_t>(), 2);
    // "ins" resolved by id 0 and called on the bridge class; later calls go to its instance.
    EXPECT_EQ(shell.calls[3].target, testing::FakeShell::kBridge);
    EXPECT_EQ(shell.calls[3].operation, "op0");
    // The 7 is the handle that op0 returned, so this shows the instance was kept and used for
    // Home.
    EXPECT_EQ(shell.calls.back().target, "ins7");
    EXPECT_EQ(shell.calls.back().operation, "op39");
}

TEST_F(NativeBridge, MissingFunctionsRaiseTheirMessages) {
    try {
        // This name is unknown to the module's own table, hence "in dict" in the message. Review
        // below is known there, but the shell resolves its id 18 to an empty name, which gives the
        // shorter message.
        native.getFunc("teleport");
        FAIL();
    } catch (const NativeError& e) {
        EXPECT_STREQ(e.what(), "NativeFunc teleport not found in dict");
    }
    shell.missing["review"] = 18;
    try {
        native.Review();
        FAIL();
    } catch (const NativeError& e) {
        EXPECT_STREQ(e.what(), "NativeFunc review not found");
    }
}

TEST_F(NativeBridge, CallbackIdsAndArguments) {
    // A null callback is sent as -1 and uses up no id: the second call still gets 1 for its first
    // callback and 2 for its second.
    native.ShowVideoAds("revive", nullptr, nullptr);
    native.ShowVideoAds(
        "revive", [](const json::JObject&) {}, [](const json::JObject&) {});
    native.Login(json::JObject(nullptr), nullptr);
    const auto videos = shell.CallsOf("op22");
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(*videos[0][1].As<int32_t>(), -1);
    EXPECT_EQ(*videos[0][2].As<int32_t>(), -1);
    EXPECT_EQ(*videos[1][1].As<int32_t>(), 1);
    EXPECT_EQ(*videos[1][2].As<int32_t>(), 2);
    const auto logins = shell.CallsOf("op11");
    // An absent object goes out as "{}", so the shell still receives a JSON object.
    EXPECT_EQ(logins.at(0)[0].Text(), "{}");
    EXPECT_EQ(*logins.at(0)[1].As<int32_t>(), -1);
}

TEST_F(NativeBridge, AnswersRunOnceOneFrameLaterWithParsedObjects) {
    std::vector<std::string> answers;
    auto keep = [&](const json::JObject& o) {
        answers.push_back(o.IsAbsent() ? "nothing" : o.ToString());
    };
    native.Order(json::JObject{{"ProductID", "coins"}}, keep);  // id 1
    native.Order(json::JObject{}, keep);                        // id 2
    native.Order(json::JObject{}, keep);                        // id 3
    NativeDelegate& d = native.Delegate();
    d.OnCallback(1, R"({"OrderID":"o1"})");
    // Valid JSON but not an object, so the callback gets an absent object, as it does for the
    // empty text after it.
    d.OnCallback(2, "[1]");
    d.OnCallback(3, "");
    // Sent before any frame has run, so an id is spent when its first answer arrives, not when the
    // callback runs.
    d.OnCallback(1, R"({"again":true})");  // already answered
    d.OnCallback(99, "{}");                // never issued
    EXPECT_TRUE(answers.empty());          // never inside the shell's call
    engine->RunFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{R"({"OrderID":"o1"})", "nothing", "nothing"}));
}

TEST_F(NativeBridge, EventsRunAtOnceInRegistrationOrder) {
    std::vector<std::string> seen;
    struct Listener {
        std::vector<std::string>* seen;
        void A(const json::JObject& o) {
            seen->push_back("A" + (o.IsAbsent() ? "-" : o.ToString()));
        }
        void B(const json::JObject&) { seen->push_back("B"); }
    } l{&seen};
    native.RegisterEvent("IAP.Update", NativeEventListener(&l, &Listener::A));
    native.RegisterEvent("IAP.Update", NativeEventListener(&l, &Listener::B));
    native.OnEvent("IAP.Update", R"({"p":1})");
    native.OnEvent("Nobody.Listens", "{}");
    // A listener is matched by its object and method, so an equal one built here removes A and
    // leaves B registered.
    native.RemoveEvent("IAP.Update", NativeEventListener(&l, &Listener::A));
    // Text that can't be parsed does not stop the event: B still runs, which makes the second "B"
    // in the expected list.
    native.OnEvent("IAP.Update", "not json");
    EXPECT_EQ(seen, (std::vector<std::string>{R"(A{"p":1})", "B", "B"}));
}

TEST_F(NativeBridge, DeviceIdentifierRule) {
    struct Case {
        const char* answer;
        const char* expected;
    };
    // In the first case the inner space goes as well as the outer ones: " ab cd-12 " becomes
    // "abcd-12". The other answers fall back to the platform's identifier.
    for (const Case& c : {Case{" ab cd-12 ", "abcd-12"},
                          Case{"00000000-0000-0000-0000-000000000000", "platform-id"},
                          Case{"   ", "platform-id"}}) {
        SCOPED_TRACE(c.answer);
        // A stored identifier is returned without asking op5, so each case starts on its own
        // engine instead of sharing the fixture's.
        auto fresh = foundation::testing::MakeEngine();
        testing::FakeShell s;
        s.results["op5"] = std::string(c.answer);
        NativeModule n(s, {}, [] { return std::string("platform-id"); });
        EXPECT_EQ(n.GetDeviceID(), c.expected);
        EXPECT_EQ(foundation::EncryptedPrefs::GetString(Defines::SettingUDID), c.expected);
        // Later runs read the stored identifier without asking the shell.
        NativeModule later(s, {}, [] { return std::string("other"); });
        s.calls.clear();
        EXPECT_EQ(later.GetDeviceID(), c.expected);
        EXPECT_TRUE(s.CallsOf("op5").empty());
    }
}

TEST_F(NativeBridge, EventParametersKeepOrderAndKinds) {
    // One value of each kind the conversion treats separately. The shell map is read by position
    // below, so the order given here must survive.
    const EventParameters params = {{"level", json::JToken(int32_t{3})},
                                    {"won", json::JToken(true)},
                                    {"name", json::JToken("daily")},
                                    {"time", json::JToken(12.5)},
                                    {"big", json::JToken(int64_t{1} << 40)},
                                    {"cells", json::JArray{1, 2}},
                                    {"ratio", json::JToken(1.1f)}};
    native.ReportEvent("level_end", &params);
    native.ReportEvent("start", nullptr);
    const auto reports = shell.CallsOf("op2");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][0].Text(), "level_end");
    const auto& map = **reports[0][1].As<std::shared_ptr<platform::shell::ShellMap>>();
    ASSERT_EQ(map.size(), 7u);
    EXPECT_EQ(map[0].first, "level");
    EXPECT_EQ(*map[0].second.As<int32_t>(), 3);
    EXPECT_EQ(*map[1].second.As<bool>(), true);
    EXPECT_EQ(map[2].second.Text(), "daily");
    EXPECT_DOUBLE_EQ(*map[3].second.As<double>(), 12.5);
    // 1 << 40 is 1099511627776, too large for an int32, and reaches the shell as a double, which
    // holds it exactly.
    EXPECT_DOUBLE_EQ(*map[4].second.As<double>(), 1099511627776.0);
    EXPECT_EQ(map[5].second.As<platform::shell::ShellJsonArray>()->text, "[1,2]");
    // Widening 1.1f directly would give about 1.10000002, so this exact comparison fails if the
    // conversion stops going through text.
    EXPECT_EQ(*map[6].second.As<double>(), 1.1);  // built from the text "1.1"
    // A null parameter pointer still sends a map, only an empty one.
    EXPECT_TRUE((*reports[1][1].As<std::shared_ptr<platform::shell::ShellMap>>())->empty());
}

TEST_F(NativeBridge, RequestTrackingAnswersWithoutTheShell) {
    std::string answer;
    native.RequestTracking([&](const json::JObject& o) { answer = o.ToString(); });
    // No frame has run, so the callback was called inside RequestTracking, unlike answers that
    // come from the shell.
    EXPECT_EQ(answer, R"({"Status":true})");
    // Not even discovery was started: "loadAll" would be recorded here.
    EXPECT_TRUE(shell.calls.empty());
}

}  // namespace
}  // namespace client
