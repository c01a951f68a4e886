/*
 * Turns a bare engine into the running game: component types are registered, the random generator
 * is seeded, and StartGame wires the services and opens the first screen. Registration has to come
 * before StartGame, because the templates it opens name those types. The wiring is done before
 * anything is loaded, so the start-up finds its shell, notices and settings dialog in place.
 */
#include "GameSetup.h"

#include "AutomationWiring.h"
#include "DesktopWiring.h"
#include "board/BoardComponents.h"
#include "board/SettingsOpener.h"
#include "client/ClientComponents.h"
#include "daily/DailyComponents.h"
#include "economy/EconomyComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/util/Random.h"
#include "levels/LevelsComponents.h"
#include "menus/levelchoice/PuzzleFileStart.h"
#include "menus/mainmenu/MenuComponents.h"
#include "menus/mainmenu/MenuStart.h"
#include "menus/settings/SetDialog.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Widgets.h"
#include "text/LString.h"
#include "text/Localization.h"
#include "text/TextHelper.h"
#include "tutorial/TutorialComponents.h"
#include "widgets/WidgetComponents.h"

// Every library's one registration, lowest layer first.
void RegisterComponentTypes(platform::ComponentRegistry& registry) {
    platform::RegisterWidgets(registry);
    foundation::RegisterFoundationComponents(registry);
    text::RegisterTextComponents(registry);
    client::RegisterClientComponents(registry);
    levels::RegisterLevelsComponents(registry);
    widgets::RegisterWidgetComponents(registry);
    economy::RegisterEconomyComponents(registry);
    board::RegisterBoardComponents(registry);
    daily::RegisterDailyComponents(registry);
    tutorial::RegisterTutorialComponents(registry);
    menus::RegisterMenuComponents(registry);
}

// Cutting to 32 bits alone would turn both 0 and 0x100000000 into 0; with the upper half folded in
// they give 0 and 1. A seed below 2^32 passes through unchanged.
void SeedRandomDraws(uint64_t seed) {
    // The game's one generator takes 32 bits; fold the rest in so nearby seeds differ.
    foundation::Random::Seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
}

bool StartGame(platform::Engine& engine, const std::string& screen, bool testBoard) {
    WireDesktopServices(engine);
    WireAutomationReports(engine);
    // The board layer lies below the menus, so it is handed the settings dialog as a function.
    board::SettingsOpener::Install(engine, &menus::SetDialog::Show);
    engine.SetFileDropHandler(&menus::OpenDroppedPuzzleFile);
    menus::MenuStart::OpenTestBoardAtStart(testBoard);
    // True on this path means that the scene loaded, not that the main menu is already showing.
    if (screen.empty()) {
        // The menu scene's start-up opens the main menu once the client is ready.
        if (engine.LoadScene(menus::kMenuScene) != nullptr) return true;
        platform::Log(std::string("cannot open the scene ") + menus::kMenuScene);
        return false;
    }
    // A screen opened on its own still speaks the player's language.
    text::Localization::Init(text::Localization::StartupLanguage());
    // The language is set before the tables are loaded, since their folder depends on it, and both
    // come before the template whose texts need them.
    text::LString::LoadTables();
    const std::string& name = screen;
    platform::TemplateReport report;
    platform::Node* root = engine.Templates().Instantiate(name, engine.Root(), &report);
    if (root == nullptr) {
        platform::Log("cannot open the screen " + name);
        return false;
    }
    return true;
}
