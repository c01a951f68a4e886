// Two engines one after the other in one process: whatever the first leaves in the design's
// single instances and static fields is gone with it. Each case leaves something behind in a
// first engine (and checks that it shows there, so the check can fail), ends that engine,
// and looks again while no engine runs and in a second engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../client/FakeShell.h"
#include "../foundation/TestEngine.h"
#include "client/Client.h"
#include "client/UpdateManager.h"
#include "client/VelGameCenter.h"
#include "client/login/TRPassLogin.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/Messenger.h"
#include "foundation/modules/EntityModule.h"
#include "foundation/modules/ModController.h"
#include "foundation/modules/ModFsm.h"
#include "foundation/ui/UIMod.h"
#include "menus/mainmenu/Main_Board.h"
#include "menus/mainmenu/MenuStart.h"
#include "menus/mainmenu/MiscConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "text/CultureInfo.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"

namespace {

using foundation::EventDefine;
using text::LanguageEnum;

// Passing the class as its own template argument gives it an `Ins()` of its own, apart from that
// of other screens, so the case below sees just this one.
class ShownScreen : public foundation::SingleUiBehaviour<ShownScreen> {};

// Both a component, so a node of the engine can hold it, and an entity, so `AddEntity` takes it.
// The callbacks are empty because the case looks at the registration alone.
class Crate : public platform::Component, public foundation::IEntity {
  public:
    void OnInit() override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnUpdate(float, float) override {}
};

// A plain object held by the fixture rather than by a node, so ending an engine doesn't destroy
// it. The handlers are empty: the cases ask whether they are registered and raise no event.
struct Listener {
    void OnHint() {}
    void OnLanguage(LanguageEnum, LanguageEnum) {}
};

// `fresh` must be false right after `leave` and true in an engine where `leave` has not run. A
// case whose `fresh` needs a live engine has to set the last field to false.
struct Case {
    const char* name;
    // Leaves something behind in the live engine.
    std::function<void(platform::Engine&)> leave;
    // Whether the live engine shows nothing of it.
    std::function<bool()> fresh;
    // Whether `fresh` may also be asked while no engine runs (the others raise then).
    bool readableWithoutEngine = true;
};

class FreshEngine : public ::testing::Test {
  protected:
    FreshEngine() { log_.SetEcho(false); }

    // Some of these closures capture `this` to use the fixture's members, so the list must not
    // outlive the fixture.
    std::vector<Case> Cases() {
        return {
            {"a module-framework singleton",
             [](platform::Engine& e) {
                 e.Root()->CreateChild("Mods")->AddComponent<foundation::ModController>();
             },
             [] { return foundation::ModController::Ins() == nullptr; }},
            {"a screen stack",
             [](platform::Engine& e) {
                 e.Root()->CreateChild("ModMenu")->AddComponent<foundation::ModMenu>();
             },
             [] { return foundation::ModMenu::Ins() == nullptr; }},
            {"a shown single screen",
             [](platform::Engine& e) {
                 // `OnUIShow` is called by hand, since no screen stack opens this screen.
                 e.Root()->CreateChild("Screen")->AddComponent<ShownScreen>()->OnUIShow({});
             },
             [] { return ShownScreen::Ins() == nullptr; }},
            {"the screen template resolver",
             [](platform::Engine&) {
                 // This resolver answers whatever name it is given, so while it is in place even
                 // "UI/NoSuchScreen" yields a template.
                 foundation::UIMod<>::SetTemplateResolver([](std::string_view name) {
                     return std::make_shared<foundation::UITemplate>(foundation::UITemplate{
                         std::string(name),
                         [](platform::Node* parent) { return parent->CreateChild("Made"); }});
                 });
             },
             [] {
                 // Asking takes a menu in the current engine, which is dereferenced unchecked;
                 // that is why this case is not asked between the two engines.
                 auto* menu = platform::Engine::Current()
                                  ->Root()
                                  ->CreateChild("Probe")
                                  ->AddComponent<foundation::ModMenu>();
                 // The answer comes from how the lookup ends: a normal return means a resolver
                 // still answers, a `runtime_error` means none does. A `logic_error` is not caught
                 // here and would fail the test.
                 try {
                     menu->GetTemplate("UI/NoSuchScreen");
                     return false;
                 } catch (const std::runtime_error&) {
                     return true;
                 }
             },
             false},
            {"the state-machine manager",
             [](platform::Engine& e) {
                 e.Root()->CreateChild("Fsm")->AddComponent<foundation::ModFsm>()->Load();
             },
             [] { return foundation::ModFsm::FsmManager() == nullptr; }},
            {"the entity groups and count",
             [](platform::Engine& e) {
                 foundation::EntityModule::AddEntity(
                     foundation::EntityGroupType::Box,
                     e.Root()->CreateChild("Crate")->AddComponent<Crate>());
             },
             [] {
                 // The group must be absent, not merely empty, and numbering must be back at 1.
                 // While the group exists, `&&` stops there and the index is not asked for.
                 return foundation::EntityModule::GetEntityGroup(
                            foundation::EntityGroupType::Box) == nullptr &&
                        foundation::EntityModule::NextEntityIndex() == 1;
             }},
            {"the event centre's listeners",
             [this](platform::Engine&) {
                 // `listener_` lives as long as the fixture, so the registration has to go with
                 // the engine and not with the listener.
                 foundation::EventCenter::AddListener(EventDefine::HintOn, &listener_,
                                                      &Listener::OnHint);
             },
             [] { return !foundation::EventCenter::HasListeners(EventDefine::HintOn); }},
            {"the messenger's listeners and permanent ids",
             [](platform::Engine&) {
                 foundation::Messenger::AddListener(
                     7u, foundation::Callback<int>::FromCallable([](int) {}));
                 // Marked under the same id as the listener above, so the check covers a listener
                 // whose id is permanent.
                 foundation::Messenger::MarkAsPermanent(7u);
             },
             [] { return !foundation::Messenger::HasListeners(7u); }},
            {"the text dictionary",
             [](platform::Engine&) {
                 text::LocalizedDict::Ins().LoadText(R"({"LeftBehind": "text"})", "a test");
             },
             [] { return text::LocalizedDict::Ins().Dict().empty(); }, false},
            {"the language",
             [](platform::Engine&) { text::Localization::SetLanguage(LanguageEnum::zh); },
             [] { return text::Localization::Language() == LanguageEnum::unkonwn; }},
            {"the language's listeners",
             [this](platform::Engine&) {
                 text::Localization::OnLanguageChanged() +=
                     foundation::Delegate<LanguageEnum, LanguageEnum>(&listener_,
                                                                      &Listener::OnLanguage);
             },
             [] { return text::Localization::OnLanguageChanged().Count() == 0; }, false},
            {"the formatting culture",
             [](platform::Engine&) {
                 // A culture other than the "en-US" the check expects, so that a leftover shows.
                 text::CultureInfo::SetCurrentCulture(text::CultureInfo::ForName("de-DE"));
             },
             [] { return text::CultureInfo::CurrentCulture().name == "en-US"; }},
            {"a client never destroyed",
             [this](platform::Engine&) { client::Client::Create(shell_); },
             [] { return client::Client::Ins() == nullptr; }},
            {"a platform centre that outlives its engine",
             [this](platform::Engine&) { centre_ = std::make_unique<client::VelGameCenter>(); },
             [] { return client::VelGameCenter::Ins() == nullptr; }},
            {"the update manager",
             [](platform::Engine&) { client::UpdateManager::Ins().Init(12, true); },
             [] {
                 // `Init(12, true)` changes both values, and either one left over is enough to
                 // make this false.
                 const client::UpdateManager& updates = client::UpdateManager::Ins();
                 return !updates.Enabled() && updates.VersionCode() == 0;
             },
             false},
            {"the account service's fields",
             [](platform::Engine&) {
                 // Each field gets a value that differs from what the check expects, such as a
                 // timeout of 1 against 20. Apart from the app id, they are written through the
                 // references their accessors return.
                 client::TRPassLogin::SetAppID("app");
                 client::TRPassLogin::OpenID() = "open";
                 client::TRPassLogin::Token() = "token";
                 client::TRPassLogin::isBindCard() = true;
                 client::TRPassLogin::RequestTimeout() = 1;
             },
             [] {
                 using client::TRPassLogin;
                 return TRPassLogin::AppID().empty() && TRPassLogin::OpenID().empty() &&
                        TRPassLogin::Token().empty() && !TRPassLogin::isBindCard() &&
                        TRPassLogin::RequestTimeout() == 20;
             },
             false},
            {"the tuning values",
             [](platform::Engine&) {
                 menus::MiscConfig::Load();
                 // The 5 set here differs from the 1000 that the check expects when nothing has
                 // been loaded.
                 menus::MiscConfig::LoadFromText(R"([{"Key":"MaxSavingPot","Value":5}])");
             },
             [] {
                 return !menus::MiscConfig::loaded() && menus::MiscConfig::MaxSavingPot() == 1000;
             }},
            {"the start-up's update state",
             [](platform::Engine&) {
                 menus::MenuStart::OnFindPatchUpdate("patch", 1.0f);
                 menus::MenuStart::passUpdateTime() = 5;
             },
             [] {
                 return menus::MenuStart::hasPatch() == 0 &&
                        menus::MenuStart::passUpdateTime() == 0;
             },
             false},
            {"the main menu's group",
             [](platform::Engine& e) {
                 auto* menu = e.Root()->CreateChild("ModMenu")->AddComponent<foundation::ModMenu>();
                 // The qualified call picks the `Cover` of `UIStack`, whatever `ModMenu` declares
                 // under that name. The group comes from a menu in this engine, so the static
                 // field must not keep it afterwards.
                 menus::Main_Board::_UiGroup() = menu->UIStack::Cover({}, false);
             },
             [] { return menus::Main_Board::_UiGroup() == nullptr; }, false},
        };
    }

    // Members are destroyed in reverse order, so `centre_` goes before `shell_`, and the log
    // capture goes last.
    platform::LogCapture log_;
    client::testing::FakeShell shell_;  // outlives both engines
    // Held here so that it is still alive when its engine ends: `Ins()` must then give null
    // although the object exists.
    std::unique_ptr<client::VelGameCenter> centre_;
    Listener listener_;
};

// One fixture serves all the cases, so each must leave its members ready for the next.
TEST_F(FreshEngine, NothingOfTheFirstEngineReachesTheSecond) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto first = foundation::testing::MakeEngine();
        c.leave(*first);
        // An expectation rather than an assertion, so one failing case does not keep the rest from
        // running.
        EXPECT_FALSE(c.fresh()) << "the first engine shows nothing of what was left";
        // Ended before the second is made, so that no engine is running for the check that
        // follows.
        first.reset();
        // Asking the other cases here would throw out of the loop and skip the cases after them.
        if (c.readableWithoutEngine) {
            EXPECT_TRUE(c.fresh()) << "reachable while no engine runs";
        }
        auto second = foundation::testing::MakeEngine();
        EXPECT_TRUE(c.fresh()) << "carried into the next engine";
        second.reset();
        // Released only after both engines have ended, so the centre outlives them yet is gone
        // before the next case. In the other cases it is already null and this does nothing.
        centre_.reset();
    }
}

// What needs a live engine says so rather than keeping the value for a later one.
TEST_F(FreshEngine, WritesWithoutAnEngineRaise) {
    // Each name is also the text that the error's message must start with.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"EventCenter",
         [this] {
             foundation::EventCenter::AddListener(EventDefine::HintOn, &listener_,
                                                  &Listener::OnHint);
         }},
        {"Messenger", [] { foundation::Messenger::MarkAsPermanent(7u); }},
        {"LocalizedDict", [] { text::LocalizedDict::Ins(); }},
        {"Localization", [] { text::Localization::SetLanguage(LanguageEnum::zh); }},
        {"Client", [this] { client::Client::Create(shell_); }},
        {"TRPassLogin", [] { client::TRPassLogin::Token() = "token"; }},
        {"MiscConfig", [] { menus::MiscConfig::LoadFromText("[]"); }},
        {"MenuStart", [] { menus::MenuStart::hasPatch() = 1; }},
    };
    // The fixture starts no engine, but one still running from elsewhere in the process would
    // accept these writes, so the test stops here if there is one.
    ASSERT_EQ(platform::Engine::Current(), nullptr);
    for (const auto& [who, write] : writes) {
        SCOPED_TRACE(who);
        try {
            write();
            // Reached only when the write returned normally.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            // `find` gives 0 only when the message begins with the name: "MiscConfig ..." passes
            // for MiscConfig, while a name further along gives a larger position and a missing one
            // `npos`. An exception that is not a `logic_error` leaves the loop and fails the test.
            EXPECT_EQ(std::string(error.what()).find(who), 0u) << error.what();
        }
    }
}

}  // namespace
