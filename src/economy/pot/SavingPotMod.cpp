#include "economy/pot/SavingPotMod.h"

#include <algorithm>
#include <string>

#include "economy/MiscConfig.h"
#include "foundation/core/Log.h"
#include "foundation/prefs/JsonRecords.h"

namespace economy {

void SavingPotMod::Load() {
    const json::JObject record = foundation::Utils::GetJson(kSaveKey).OptObject();
    const int money = record["SavedMoney"].OptInt(0);
    const int videos = record["AdCount"].OptInt(0);
    // Never less than nothing. A pot above the maximum stays as it is: the maximum may be read
    // after the pot, or lowered since, and the coins are the player's.
    SavedMoney = std::max(0, money);
    AdCount = std::max(0, videos);
    if (SavedMoney != money || AdCount != videos) {
        foundation::Log("SavingPotMod: the saved " + std::string(kSaveKey) + " (" +
                        std::to_string(money) + " coins, " + std::to_string(videos) +
                        " videos) is out of range; it reads as " + std::to_string(SavedMoney) +
                        " coins, " + std::to_string(AdCount) + " videos");
    }
    // A button shown before the module loaded shows the loaded pot (and its state with it).
    OnMoneyChange();
}

void SavingPotMod::Save() {
    json::JObject record;
    record.Add("SavedMoney", SavedMoney);
    record.Add("AdCount", AdCount);
    foundation::Utils::SaveJson(kSaveKey, record);
}

bool SavingPotMod::CanCollect() const {
    return SavedMoney >= MiscConfig::MinSavingPot();
}

void SavingPotMod::AddMoney(int money) {
    const int old = SavedMoney;
    const int max = MiscConfig::MaxSavingPot();
    // At the maximum (or above it, see Load) an addition changes nothing.
    if (old >= max) return;
    SavedMoney =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + money, 0, max));
    OnMoneyChange();
    const int min = MiscConfig::MinSavingPot();
    if (SavedMoney >= min && old < min) OnStateChange(true);
}

void SavingPotMod::ResetMoney(const std::function<void(int)>& taken) {
    if (taken) taken(SavedMoney);
    SavedMoney = 0;
    OnMoneyChange();
    OnStateChange(false);
}

}  // namespace economy
