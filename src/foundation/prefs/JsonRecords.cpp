/*
 * Reads and writes whole JSON records through EncryptedPrefs and parses packaged text assets
 * through PrefsAccess. Parse errors are caught and logged here: a record then falls back to an
 * empty object the caller can fill and save, an asset to an absent token.
 */
#include "foundation/prefs/JsonRecords.h"

#include <string>

#include "foundation/core/Log.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/PrefsAccess.h"

namespace foundation::Utils {

json::JToken GetJson(std::string_view key) {
    std::string text = EncryptedPrefs::GetString(key, "");
    json::JToken token;
    try {
        token = json::JToken::Parse(text);
    } catch (const json::JsonException& e) {
        Log("Utils.GetJson: record " + EncryptedPrefs::StorageKey(key) + " is not JSON (" +
            e.what() + "); an empty record is used");
        token = json::JToken();
    }
    // A stored JSON null also becomes an empty object. Other kinds, such as an array, pass through
    // unchanged, so the result is not necessarily an object.
    if (token.IsAbsent() || token.IsNull()) return json::JObject();
    return token;
}

void SaveJson(std::string_view key, const json::JToken& token) {
    EncryptedPrefs::SetString(key, token.ToString());
}

json::JToken GetLocalJson(std::string_view path) {
    auto text = PrefsAccess::ReadTextAsset(path);
    if (!text) {
        Log("Utils.GetLocalJson: no asset \"" + std::string(path) + "\"");
        return {};
    }
    try {
        return json::JToken::Parse(*text);
    } catch (const json::JsonException& e) {
        Log("Utils.GetLocalJson: asset \"" + std::string(path) + "\" is not JSON: " + e.what());
        return {};
    }
}

}  // namespace foundation::Utils
