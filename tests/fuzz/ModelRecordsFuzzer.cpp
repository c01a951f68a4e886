// Saved puzzle records and level catalogues are outside data: whatever the bytes, reading them
// must not crash, and a record that is accepted must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/LineRuns.h"
#include "model/data/CatalogueJson.h"
#include "model/data/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (auto record = model::GameDataFromText(text, &problem)) {
        auto again = model::GameDataFromText(model::GameDataToText(*record), &problem);
        if (!again || !(*again == *record)) std::abort();
    }
    model::ParseLevelAssetText(text, model::GameType::Easy, &problem);
    model::ParseLevelAssetText(text, std::nullopt, &problem);
    model::ParseLevelDataText(text, &problem);
    if (auto clue = model::ParseClueText(std::string(text))) {
        if (model::ClueText(*clue) != text) std::abort();
    }
    return 0;
}
