// Where the stateless preference operations reach the platform: the stored-settings facility,
// the asset loader's text assets and the secret vaults. Normally all come from the live
// engine; a tool or a test may point them elsewhere.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SecretVaults;
class SettingsStore;
}  // namespace platform

namespace foundation {

struct PrefsAccess {
    using TextAssetReader = std::function<std::optional<std::string>(std::string_view path)>;

    // Raises std::logic_error when there is neither an override nor a live engine with a
    // settings store.
    static platform::SettingsStore& Settings();
    // The text of a packaged asset by path (no extension: "AESKey", "MiscConfig"); none when
    // it is missing.
    static std::optional<std::string> ReadTextAsset(std::string_view path);

    // Raises std::logic_error when there is neither an override nor a live engine.
    static platform::SecretVaults& Secrets();

    // Replaces either side until called again with null / empty.
    static void Override(platform::SettingsStore* settings, TextAssetReader reader);
    static void OverrideSecrets(platform::SecretVaults* vaults);
};

}  // namespace foundation
