// The saving pot's and the advert counters' tuning values, read once from the packaged
// "MiscConfig" file (a JSON array of {"Key", "Value"} objects).
#pragma once

#include <string_view>

namespace menus {

struct MiscConfig {
    static inline int MaxAdCountNormal = 0;
    static inline int MaxAdCount2 = 3;
    static inline int MaxAdCount3 = 6;
    static inline int MaxAdCount5 = 10;
    static inline int MaxSavingPot = 1000;
    static inline int MinSavingPot = 100;
    static inline bool loaded = false;

    // Reads the packaged file on the first call only. A missing or malformed file, or a missing
    // key, is logged and leaves the values above in place.
    static void Load();
    // The same from a given text; used by Load and by tests.
    static void LoadFromText(std::string_view text);
};

}  // namespace menus
