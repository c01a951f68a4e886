// An amount of one item type, as a reward or a price: {"ItemId": 101, "Amount": 50}.
#pragma once

#include "economy/ItemType.h"
#include "json/JToken.h"

namespace economy {

struct ItemAmount {
    ItemType Type = ItemType::Coin;
    int Amount = 0;

    // Both go through CommonMod::ChangeItemAmount; nothing happens without the item module.
    void GetThis() const;
    void ConsumeThis() const;
    // The amount of Type held now (0 without the item module).
    int NowAmount() const;

    json::JObject ToJson() const;
    // Missing or unreadable members keep their defaults.
    static ItemAmount FromJson(const json::JToken& token);
};

}  // namespace economy
