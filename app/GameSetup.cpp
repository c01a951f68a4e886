#include "GameSetup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

#if __has_include("foundation/util/Random.h")
#include "foundation/util/Random.h"
#define NONOGRAM_HAS_FOUNDATION 1
#endif

#if __has_include("menus/localization/TextHelper.h")
#include "menus/localization/TextHelper.h"
#define NONOGRAM_HAS_MENUS 1
#endif

#if __has_include("platform/ui/Widgets.h")
#include "platform/ui/Widgets.h"
#define NONOGRAM_HAS_WIDGETS 1
#endif

namespace {

// Until the menus' start-up sequence is linked in, the program opens the widget gallery.
constexpr const char* kStartScreen = "UI/WidgetGallery";

}  // namespace

void RegisterComponentTypes(platform::ComponentRegistry& registry) {
#ifdef NONOGRAM_HAS_WIDGETS
    platform::RegisterWidgets(registry);
#ifdef NONOGRAM_HAS_MENUS
    menus::RegisterLocalizationComponents(registry);
#endif
#else
    (void)registry;
#endif
}

void SeedRandomDraws(uint64_t seed) {
#ifdef NONOGRAM_HAS_FOUNDATION
    // The game's one generator takes 32 bits; fold the rest in so nearby seeds differ.
    foundation::Random::Seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
#else
    (void)seed;
#endif
}

bool StartGame(platform::Engine& engine, const std::string& screen) {
    const std::string name = screen.empty() ? kStartScreen : screen;
    platform::TemplateReport report;
    platform::Node* root = engine.Templates().Instantiate(name, engine.Root(), &report);
    if (root == nullptr) {
        platform::Log("cannot open the screen " + name);
        return false;
    }
    return true;
}
