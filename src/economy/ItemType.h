// The kinds of things the player holds. The saved form names each by its name ("Coin"), the
// redeem answers and ItemAmount's JSON form by its number.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace economy {

enum class ItemType : std::int32_t { Coin = 101 };

inline constexpr std::array<ItemType, 1> kItemTypes{ItemType::Coin};

// The member name of the type in the saved "CommonInfo" record.
constexpr std::string_view ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Coin:
            return "Coin";
    }
    return "Unknown";
}

}  // namespace economy
