/*
 * Looks up one month's trophy sprite path in a JSON asset, loading the asset on each call and
 * logging any failed lookup.
 */
#include "daily/TrophyPictures.h"

#include "foundation/core/Log.h"
#include "json/JToken.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"

namespace daily {

std::string TrophyPicture(int month, bool golden) {
    const char* list = golden ? "goldenTrophy" : "silveryTrophy";
    auto asset = platform::Engine::Current()->GetAssets().LoadJson(kTrophyAsset);
    // The range check comes before month - 1 is used as an index, so month 0 never asks for entry
    // -1.
    if (asset && month >= 1 && month <= 12) {
        const json::JToken entry = (*asset)[list][month - 1];
        if (entry.IsString()) return entry.AsString();
    }
    foundation::Log(std::string(kTrophyAsset) + " has no " + list + " picture for month " +
                    std::to_string(month));
    return {};
}

}  // namespace daily
