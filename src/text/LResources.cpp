/*
 * Looks up per-language assets, both text files and screen templates, through the engine that is
 * current at the time of the call. Texts are read from the one path Localization gives, with no
 * second try, whereas templates fall back from the language's folder to the shared path. Absence
 * is reported as null in both cases, also when no engine runs.
 */
#include "text/LResources.h"

#include "foundation/ui/UIMod.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "text/Localization.h"

namespace text {

namespace {

// The loader's extensions for text assets; looked up first so that a missing localized asset
// is reported once by our caller, not by the loader as well.
bool TextAssetExists(platform::Assets& assets, const std::string& path) {
    return !assets.FindFile(path, {".txt", ".json", ".csv", ".xml", ".bytes", ""}).empty();
}

// Returns null both for a missing file and for JSON that does not load, so the caller can try
// another path. The file test comes first, so a missing localized template never reaches LoadJson.
foundation::UITemplatePtr TemplateAt(platform::Engine& engine, const std::string& path) {
    if (engine.GetAssets().FindFile(path, {".json"}).empty()) return nullptr;
    if (!engine.GetAssets().LoadJson(path)) return nullptr;
    platform::Engine* owner = &engine;
    // The path is captured by value because the function runs later; the engine is captured as a
    // raw pointer, so the template must not be instantiated after that engine is gone.
    return std::make_shared<foundation::UITemplate>(
        foundation::UITemplate{path, [owner, path](platform::Node* parent) {
                                   return owner->Templates().Instantiate(path, parent);
                               }});
}

}  // namespace

std::shared_ptr<const std::string> LResources::Load(std::string_view path) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return nullptr;
    const std::string localized = Localization::ConvertAssetPath(path);
    if (!TextAssetExists(engine->GetAssets(), localized)) return nullptr;
    return engine->GetAssets().LoadText(localized);
}

// Installed once, the resolver asks for the engine and language folder on each lookup, so a
// language change needs no new installation.
void LResources::InstallTemplateResolver() {
    foundation::UIMod<>::SetTemplateResolver(
        [](std::string_view name) -> foundation::UITemplatePtr {
            platform::Engine* engine = platform::Engine::Current();
            if (engine == nullptr) return nullptr;
            const std::string folder = Localization::CurrentPath();
            if (!folder.empty()) {
                // The folder is joined directly to the name, so it has to bring its own trailing
                // slash. A null here falls through to the shared template.
                if (auto localized = TemplateAt(*engine, folder + std::string(name))) {
                    return localized;
                }
            }
            return TemplateAt(*engine, std::string(name));
        });
}

}  // namespace text
