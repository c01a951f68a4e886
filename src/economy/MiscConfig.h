// The saving pot's and the advert counters' tuning values, read once per run from the
// packaged "MiscConfig" file (a JSON array of {"Key", "Value"} objects). The values belong to
// the live engine: a new engine starts from the built-in values, which are also what reads
// give while no engine runs.
#pragma once

#include <string_view>

namespace economy {

struct MiscConfig {
    static int MaxAdCountNormal() { return Current().MaxAdCountNormal; }
    static int MaxAdCount2() { return Current().MaxAdCount2; }
    static int MaxAdCount3() { return Current().MaxAdCount3; }
    static int MaxAdCount5() { return Current().MaxAdCount5; }
    static int MaxSavingPot() { return Current().MaxSavingPot; }
    static int MinSavingPot() { return Current().MinSavingPot; }
    static bool loaded() { return Current().loaded; }

    // Reads the packaged file on the first call only. A missing or malformed file, or a missing
    // key, is logged and leaves the values above in place. Both raise std::logic_error while
    // no engine runs.
    static void Load();
    // The same from a given text; used by Load and by tests.
    static void LoadFromText(std::string_view text);

  private:
    struct Values {
        int MaxAdCountNormal = 0;
        int MaxAdCount2 = 3;
        int MaxAdCount3 = 6;
        int MaxAdCount5 = 10;
        int MaxSavingPot = 1000;
        int MinSavingPot = 100;
        bool loaded = false;
    };
    static const Values& Current();
    static Values& Live();
};

}  // namespace economy
