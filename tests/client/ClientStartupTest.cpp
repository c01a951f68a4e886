/*
 * Tests the start and end of a client's life. Modules are initialised one after another, each
 * starting the next by calling the continuation it was given; after the last answer all of them
 * get Ready, then the caller's callback runs, and only then does the client count as inited. Some
 * cases use scripted modules that write to a journal, others use real modules on a fake shell
 * whose init answer is carried over to the next engine frame. Teardown order, pause and resume,
 * the back key and update checks are covered too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "client/Client.h"
#include "client/UpdateManager.h"
#include "client/native/NativeBackPress.h"
#include "client/services/LoginModule.h"
#include "client/services/NotificationModule.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace client {
namespace {

// What a scripted module does with its continuation: calls it inside Init, keeps it for the test
// to call, drops it, or throws before using it.
enum class Answer { AtOnce, Later, Never, Raise };

// A module that writes what happens to it into a shared journal.
class ScriptedModule : public BaseModule {
  public:
    ScriptedModule(std::string name, Answer answer, std::vector<std::string>& journal)
        : name_(std::move(name)), answer_(answer), journal_(journal) {}
    void Init(std::function<void()> cb) override {
        // The entry is written before answering because cb runs the next module's Init inside this
        // call. Written afterwards, the journal would come out in reverse order.
        journal_.push_back("Init " + name_);
        if (answer_ == Answer::Raise) throw std::runtime_error(name_ + " failed");
        if (answer_ == Answer::AtOnce) cb();
        if (answer_ == Answer::Later) pending = std::move(cb);
    }
    void Ready() override { journal_.push_back("Ready " + name_); }
    void Destroy() override { journal_.push_back("Destroy " + name_); }
    std::function<void()> pending;

  private:
    std::string name_;
    Answer answer_;
    std::vector<std::string>& journal_;
};

// Indexed by the numeric value of ModuleSlot, so the order has to follow that enum.
const char* kNames[] = {"Native", "Event", "Ads",          "Analytcs",
                        "Login",  "IAP",   "Notification", "WordFilter"};

class ClientStartup : public ::testing::Test {
  protected:
    ClientStartup() { log.SetEcho(false); }
    // Destroying the client in the body comes before the members go. Scripted modules hold a
    // reference to the journal, and the client was created on the shell, so both must still exist
    // here.
    ~ClientStartup() override { Client::Destroy(); }

    // Slots that are not named in answers get a module that answers at once, so a case lists only
    // the slot it wants to behave differently.
    Client* Make(std::map<ModuleSlot, Answer> answers) {
        return Client::Create(shell, [this, answers](ModuleSlot slot, Client&) {
            auto found = answers.find(slot);
            auto module = std::make_unique<ScriptedModule>(
                kNames[static_cast<int>(slot)],
                found == answers.end() ? Answer::AtOnce : found->second, journal);
            // The client owns the modules. These raw pointers are good only until Client::Destroy.
            modules[slot] = module.get();
            return std::unique_ptr<BaseModule>(std::move(module));
        });
    }

    std::unique_ptr<platform::Engine> engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    testing::FakeShell shell;
    std::vector<std::string> journal;
    std::map<ModuleSlot, ScriptedModule*> modules;
};

TEST_F(ClientStartup, ModulesStartInOrderAndAreReadyOnlyAfterTheLast) {
    Client* client = Make({{ModuleSlot::IAP, Answer::Later}});
    // Starts as true so that the later check for false also shows that the callback has written to
    // it.
    bool sawInitedInCallback = true;
    int callbacks = 0;
    client->Init([&] {
        ++callbacks;
        sawInitedInCallback = Client::IsInited();
    });
    // IAP is the sixth slot and holds its continuation, so there are six Init entries and no Ready
    // yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"Init Native", "Init Event", "Init Ads",
                                                 "Init Analytcs", "Init Login", "Init IAP"}));
    EXPECT_EQ(callbacks, 0);

    journal.clear();
    // The remaining two modules, all eight Ready calls and the callback run inside this one call,
    // without an engine frame.
    modules[ModuleSlot::IAP]->pending();
    modules[ModuleSlot::IAP]->pending();  // a second call of the continuation changes nothing
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Init Notification", "Init WordFilter", "Ready Native",
                                        "Ready Event", "Ready Ads", "Ready Analytcs", "Ready Login",
                                        "Ready IAP", "Ready Notification", "Ready WordFilter"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sawInitedInCallback);
    EXPECT_TRUE(Client::IsInited());
    EXPECT_EQ(client->modList.size(), 8u);
    EXPECT_TRUE(log.Contains("客户端开始初始化"));
    EXPECT_TRUE(log.Contains("客户端初始化结束"));
}

TEST_F(ClientStartup, AModuleThatNeverAnswersStopsTheWalk) {
    Client* client = Make({{ModuleSlot::Ads, Answer::Never}});
    bool done = false;
    client->Init([&] { done = true; });
    // Thirty frames pass without a timeout moving the walk past the silent module.
    engine->RunFrames(30);
    EXPECT_EQ(journal.back(), "Init Ads");
    EXPECT_FALSE(done);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_FALSE(log.Contains("客户端初始化结束"));
}

TEST_F(ClientStartup, AnErrorInInitReachesTheCallerAndEndsTheWalk) {
    Client* client = Make({{ModuleSlot::Login, Answer::Raise}});
    bool done = false;
    // The modules before Login answer at once, so Login's Init runs nested inside client->Init and
    // its exception travels up to this caller.
    EXPECT_THROW(client->Init([&] { done = true; }), std::runtime_error);
    EXPECT_EQ(journal.back(), "Init Login");
    EXPECT_FALSE(done);
    EXPECT_FALSE(Client::IsInited());
}

TEST_F(ClientStartup, DestroyGoesThroughModulesInListOrder) {
    Make({})->Init([] {});
    journal.clear();
    Client::Destroy();
    EXPECT_EQ(Client::Ins(), nullptr);
    ASSERT_EQ(journal.size(), 8u);
    // Teardown follows the starting order, not the reverse, so the bridge module goes first and
    // later modules cannot count on it.
    EXPECT_EQ(journal.front(), "Destroy Native");
    EXPECT_EQ(journal.back(), "Destroy WordFilter");
}

TEST_F(ClientStartup, RealWalkWaitsForTheShellsInitAnswerOneFrameLater) {
    shell.autoInitAnswer = false;
    Client* client = Client::Create(shell);
    bool done = false;
    client->Init([&] { done = true; });
    // Nothing after the bridge module has started: the notification module would clean.
    EXPECT_TRUE(shell.CallsOf("op37").empty());
    engine->RunFrames(5);
    EXPECT_FALSE(done);

    // Callback 1 belongs to the init request. The call only stores the answer; the walk goes on in
    // the next frame, where Config fills the configuration and the array given as LoginData is
    // turned down.
    shell.receiver->onCallback(1, R"({"Config":{"TypeName":"late"},"LoginData":[1]})");
    EXPECT_FALSE(done);  // never inside the shell's call
    engine->RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(client->Config.TypeName, "late");
    EXPECT_TRUE(client->Login->LoginData.IsAbsent());  // not an object: none
    // The notification module cleans when it starts. The count going from none to one shows that
    // it started only after the bridge had its answer.
    EXPECT_EQ(shell.CallsOf("op37").size(), 1u);
}

TEST_F(ClientStartup, AShellWithoutInitStopsTheWalkWithTheBridgesError) {
    shell.missing["init"] = 10;
    Client* client = Client::Create(shell);
    bool done = false;
    try {
        client->Init([&] { done = true; });
        FAIL() << "no error";
    } catch (const std::exception& error) {
        // Caught by hand because the message matters too: it names the function that could not be
        // found.
        EXPECT_STREQ(error.what(), "NativeFunc init not found");
    }
    // Extra frames show that nothing left over from the failed start resumes the walk later.
    engine->RunFrames(3);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_TRUE(shell.CallsOf("op37").empty());
}

// A module torn down after the bridge module must not reach the freed bridge.
TEST_F(ClientStartup, ModulesGoingAwayNoLongerSeeTheModulesFreedBeforeThem) {
    struct Probe : BaseModule {
        explicit Probe(std::vector<std::string>& seen) : seen(seen) {}
        // The look is taken in the destructor, not in Destroy, because the question is what a
        // module can still reach while module objects are being freed.
        ~Probe() override {
            Client* client = Client::Ins();
            seen.push_back(client != nullptr && client->Native != nullptr ? "bridge" : "none");
        }
        void Init(std::function<void()> cb) override { cb(); }
        void Ready() override {}
        void Destroy() override {}
        std::vector<std::string>& seen;
    };
    std::vector<std::string> seen;
    Client::Create(shell, [&](ModuleSlot slot, Client& client) -> std::unique_ptr<BaseModule> {
        // Only the bridge is real. The other seven of the eight slots get probes, hence seven
        // entries in the result.
        if (slot == ModuleSlot::Native) return Client::DefaultModule(slot, client);
        return std::make_unique<Probe>(seen);
    })->Init([] {});
    engine->RunFrame();
    ASSERT_TRUE(Client::IsInited());
    Client::Destroy();
    EXPECT_EQ(seen, std::vector<std::string>(7, "none"));
}

TEST_F(ClientStartup, PausingBeforeTheClientIsReadySchedulesNothing) {
    // Real notification module behind a shell that answers the init call late.
    shell.autoInitAnswer = false;
    Client* client = Client::Create(shell);
    client->Init([] {});
    ASSERT_FALSE(Client::IsInited());
    auto reminder = std::make_shared<NotificationInfo>();
    reminder->Title = "Daily puzzle";
    reminder->Time.Hour = 20;
    // The walk is held at the bridge, so the notification module has not been initialised, yet it
    // already accepts reminders and keeps them for later.
    client->Notification->AddRepeat(reminder);
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    EXPECT_TRUE(shell.CallsOf("op36").empty());

    // Once ready, a pause hands the reminder over and a resume cleans.
    shell.receiver->onCallback(1, "{}");
    engine->RunFrame();
    ASSERT_TRUE(Client::IsInited());
    // Startup has already cleaned, so the resume is measured against this count instead of a fixed
    // number.
    const size_t cleansBefore = shell.CallsOf("op37").size();
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
    engine->RunFrame();
    ASSERT_EQ(shell.CallsOf("op36").size(), 1u);
    EXPECT_EQ(shell.CallsOf("op36")[0][0].Text(), "Daily puzzle");
    // Argument 3 is the repeat flag, set because the reminder was added with AddRepeat.
    EXPECT_TRUE(*shell.CallsOf("op36")[0][3].As<bool>());
    engine->SimulateApplicationEvent(platform::ApplicationEvent::Resumed);
    engine->RunFrame();
    EXPECT_EQ(shell.CallsOf("op37").size(), cleansBefore + 1);
}

TEST_F(ClientStartup, BackKeyReachesTheShellOnlyOnThePhonePlatform) {
    Client::Create(shell)->Init([] {});
    engine->RunFrame();
    auto* back = engine->Root()->CreateChild("Back")->AddComponent<NativeBackPress>();
    platform::Automation bot(*engine);
    bot.Key("Escape");
    bot.Frames(2);
    EXPECT_TRUE(shell.CallsOf("op16").empty());
    // The earlier press was dropped, not stored: after the switch, one press makes exactly one
    // call.
    back->phonePlatform = true;
    bot.Key("Escape");
    bot.Frames(2);
    EXPECT_EQ(shell.CallsOf("op16").size(), 1u);
}

TEST(UpdateManagerChecks, OffReportsNothingOnReportsThatThereIsNoService) {
    struct Reports : IUpdateListener {
        void OnPassUpdate() override { seen.push_back("pass"); }
        void OnFindMainUpdate(const std::string& info) override { seen.push_back("main " + info); }
        void OnFindPatchUpdate(const std::string& info, float) override {
            seen.push_back("patch " + info);
        }
        void OnError(const std::string& error) override { seen.push_back("error " + error); }
        std::vector<std::string> seen;
    } reports;
    const json::JObject data{{"appId", "app"}, {"pkgType", "desktop"}, {"udid", "u"}};
    UpdateManager updates;
    updates.Init(12, false);
    EXPECT_EQ(updates.VersionCode(), 12);
    // With checks off the listener hears nothing at all, not even an error.
    updates.CheckUpdate("https://updates.invalid/check", data, &reports);
    EXPECT_TRUE(reports.seen.empty());

    // A second Init replaces the setting of the first. The error then arrives before CheckUpdate
    // returns, since no frame is run here.
    updates.Init(12, true);
    updates.CheckUpdate("https://updates.invalid/check", data, &reports);
    EXPECT_EQ(reports.seen,
              std::vector<std::string>{"error update checks are not part of this build"});
    EXPECT_EQ(updates.PatchVersionCode(), 0);
}

}  // namespace
}  // namespace client
