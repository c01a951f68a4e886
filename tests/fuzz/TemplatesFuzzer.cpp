// Screen templates are JSON files of the packaged assets, edited by hand and by tools: whatever
// a template holds (a mistyped field, a path naming no node, a nested template that names
// itself), building it must not crash; problems are reported and the rest of the tree built.
// The components of the libraries up to the economy are registered, as the game registers them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzEngine.h"
#include "client/ClientComponents.h"
#include "economy/EconomyComponents.h"
#include "foundation/FoundationComponents.h"
#include "json/JToken.h"
#include "levels/LevelsComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "widgets/WidgetComponents.h"

namespace {

struct Scene : fuzzing::FuzzEngine {
    Scene() {
        platform::ComponentRegistry& registry = engine->Components();
        foundation::RegisterFoundationComponents(registry);
        client::RegisterClientComponents(registry);
        levels::RegisterLevelsComponents(registry);
        widgets::RegisterWidgetComponents(registry);
        economy::RegisterEconomyComponents(registry);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    scene.log.Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const json::JToken document = json::JToken::OptParse(text, json::JToken());
    (void)scene.engine->Templates().Check("UI/Fuzzed", document);
    return 0;
}
