/*
 * Resolves the settings store, secret vaults and text assets at each call: an override wins,
 * otherwise the current engine supplies them. The overrides are shared by the whole process, so
 * one set by any caller affects all later lookups until it is cleared.
 */
#include "foundation/prefs/PrefsAccess.h"

#include <stdexcept>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/secrets/SecretVault.h"
#include "platform/store/PlayerDatabase.h"

namespace foundation {

namespace {
struct Overrides {
    platform::SettingsStore* settings = nullptr;
    platform::SecretVaults* secrets = nullptr;
    PrefsAccess::TextAssetReader reader;
};
Overrides& Current() {
    static Overrides overrides;
    return overrides;
}
}  // namespace

platform::SettingsStore& PrefsAccess::Settings() {
    if (Current().settings != nullptr) return *Current().settings;
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("encrypted preferences need a live engine or a settings store");
    }
    return engine->Database();
}

platform::SecretVaults& PrefsAccess::Secrets() {
    if (Current().secrets != nullptr) return *Current().secrets;
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("secret preferences need a live engine or secret vaults");
    }
    return engine->Secrets();
}

std::optional<std::string> PrefsAccess::ReadTextAsset(std::string_view path) {
    if (Current().reader) return Current().reader(path);
    platform::Engine* engine = platform::Engine::Current();
    // A missing engine reads as a missing asset here, while Settings and Secrets throw.
    if (engine == nullptr) return std::nullopt;
    auto text = engine->GetAssets().LoadText(std::string(path));
    if (!text) return std::nullopt;
    return *text;
}

// Both parts are assigned on every call, so passing a null store to change only the reader also
// clears an earlier store override. The store is held as a plain pointer and must outlive its use
// here.
void PrefsAccess::Override(platform::SettingsStore* settings, TextAssetReader reader) {
    Current().settings = settings;
    Current().reader = std::move(reader);
}

void PrefsAccess::OverrideSecrets(platform::SecretVaults* vaults) {
    Current().secrets = vaults;
}

}  // namespace foundation
