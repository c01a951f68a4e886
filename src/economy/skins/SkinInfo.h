// One skin of the catalogue: its number (also its picture's name), its price in coins and
// whether the player owns it or has it in use.
#pragma once

#include <cstdint>

#include "json/JToken.h"

namespace economy {

enum class SkinStatus : std::int32_t { Lock = -1, Unlock = 0, Using = 1 };

struct SkinInfo {
    int Id = 0;
    int Cost = 0;
    SkinStatus Status = SkinStatus::Lock;

    // A skin not owned cannot be put in use: false and no change.
    bool UsingSkin();
    void Unlock() { Status = SkinStatus::Unlock; }
    // The saved form of one skin: {"Status": -1 | 0 | 1}.
    json::JToken ToJson() const;
};

}  // namespace economy
