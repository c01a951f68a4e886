#include "GameSetup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

#if __has_include("foundation/util/Random.h")
#include "foundation/util/Random.h"
#define NONOGRAM_HAS_FOUNDATION 1
#endif

#include "client/ads/AdComponents.h"
#include "client/login/LoginComponents.h"
#include "client/login/TRPassUI.h"
#include "levels/LevelsComponents.h"
#include "menus/mainmenu/MenuComponents.h"
#include "menus/mainmenu/MenuStart.h"
#include "text/LString.h"
#include "text/Localization.h"

#if __has_include("platform/ui/Widgets.h")
#include "platform/ui/Widgets.h"
#define NONOGRAM_HAS_WIDGETS 1
#endif

void RegisterComponentTypes(platform::ComponentRegistry& registry) {
#ifdef NONOGRAM_HAS_WIDGETS
    platform::RegisterWidgets(registry);
#endif
    levels::RegisterLevelsComponents(registry);
    menus::RegisterMenuComponents(registry);
    client::RegisterAdComponents(registry);
    client::RegisterLoginComponents(registry);
}

void SeedRandomDraws(uint64_t seed) {
#ifdef NONOGRAM_HAS_FOUNDATION
    // The game's one generator takes 32 bits; fold the rest in so nearby seeds differ.
    foundation::Random::Seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
#else
    (void)seed;
#endif
}

bool StartGame(platform::Engine& engine, const std::string& screen, bool testBoard) {
    menus::MenuStart::OpenTestBoardAtStart(testBoard);
    if (screen.empty()) {
        // The menu scene's start-up opens the main menu once the client is ready.
        if (engine.LoadScene(menus::kMenuScene) != nullptr) return true;
        platform::Log(std::string("cannot open the scene ") + menus::kMenuScene);
        return false;
    }
    // A screen opened on its own still speaks the player's language.
    text::Localization::Init(text::Localization::StartupLanguage());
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
