/*
 * Holds the tunable limits for adverts and the saving pot, starting from built-in values that a
 * JSON file can replace. Load reads the file once per engine state and passes its text to
 * LoadFromText, which gathers the entries before assigning them. Readers go through Current, which
 * works even without an engine state; loading goes through Live, which requires one.
 */
#include "economy/MiscConfig.h"

#include <climits>
#include <map>
#include <optional>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/modules/EngineState.h"
#include "foundation/prefs/PrefsAccess.h"
#include "json/JToken.h"

namespace economy {

const MiscConfig::Values& MiscConfig::Current() {
    static const Values kBuiltIn;
    const Values* values = foundation::EngineState<Values>::Find();
    return values != nullptr ? *values : kBuiltIn;
}

MiscConfig::Values& MiscConfig::Live() {
    return foundation::EngineState<Values>::Require("MiscConfig");
}

void MiscConfig::Load() {
    Values& values = Live();
    if (values.loaded) return;
    // Set before the read, so a missing or malformed file is logged once and not tried again by
    // later calls.
    values.loaded = true;
    std::optional<std::string> text;
    try {
        text = foundation::PrefsAccess::ReadTextAsset("MiscConfig");
    } catch (const std::exception& e) {
        foundation::Log(std::string("MiscConfig: cannot read the file: ") + e.what());
    }
    if (!text) {
        foundation::Log("MiscConfig: the file is missing; the built-in values stay");
        return;
    }
    LoadFromText(*text);
}

void MiscConfig::LoadFromText(std::string_view text) {
    Values& current = Live();
    // None for a value no int holds (logged here, so not again as missing).
    std::map<std::string, std::optional<int>> values;
    // Entries go into the map first, so a fault in the last one leaves all current values
    // untouched instead of half replaced.
    try {
        const json::JToken root = json::JToken::Parse(text);
        root.AsArray();  // raises for anything but an array
        for (int i = 0; i < root.Count(); ++i) {
            const json::JToken item = root[i];
            const std::string key = item["Key"].AsString();
            const double value = item["Value"].AsDouble();
            if (value >= INT_MIN && value <= INT_MAX) {
                // A fraction is cut off towards zero, 3.9 becoming 3; when a key repeats, its last
                // entry counts.
                values[key] = static_cast<int>(value);
            } else {
                foundation::Log("MiscConfig: " + key + " is out of range; its value stays");
                values[key] = std::nullopt;
            }
        }
    } catch (const std::exception& e) {
        foundation::Log(std::string("MiscConfig: malformed file: ") + e.what());
        return;
    }
    auto take = [&values](const char* key, int& into) {
        auto found = values.find(key);
        if (found == values.end()) {
            foundation::Log(std::string("MiscConfig: missing key ") + key);
            return;
        }
        // An empty optional marks a key that was present but out of range: the old value stays
        // without a second log line.
        if (found->second) into = *found->second;
    };
    take("MaxAdCountNormal", current.MaxAdCountNormal);
    take("MaxAdCount2", current.MaxAdCount2);
    take("MaxAdCount3", current.MaxAdCount3);
    take("MaxAdCount5", current.MaxAdCount5);
    take("MaxSavingPot", current.MaxSavingPot);
    take("MinSavingPot", current.MinSavingPot);
}

}  // namespace economy
