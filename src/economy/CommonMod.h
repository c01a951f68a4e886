// The item module: how much of each item type (the coin) the player holds, kept in the
// encrypted preferences under "CommonInfo" ({"Coin": 1000} for a new player), with listeners
// told of every change. A stored record that cannot be read is logged and kept aside, as the
// player's records are ("CommonInfo.unreadable-<Unix seconds>"), before the defaults replace it. A
// process-wide instance (CommonMod::Ins()) loaded and saved by the scene's module controller.
//
//   economy::CommonMod::Ins()->ConsumeCoin(50, [](bool enough) { if (enough) ShowHint(); });
//   economy::CommonMod::Ins()->GetCoin(30, coinCounterNode, 10);
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "economy/ItemType.h"
#include "foundation/core/Delegate.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"
#include "platform/render/DrawList.h"

namespace platform {
class Node;
}

namespace economy {

class CommonMod : public foundation::Singleton<CommonMod>, public foundation::IMod {
  public:
    static constexpr const char* kSaveKey = "CommonInfo";
    static constexpr int kStartAmount = 1000;
    static constexpr const char* kCoinTemplate = "UI/Coin";
    static constexpr float kCoinFlightSpeed = 2.5f;

    // Removable by identity: a widget removes exactly the listener it added.
    using ItemChange = foundation::Delegate<>;

    void Load() override;
    void Save() override;

    void AddItemChange(ItemType type, const ItemChange& callback);
    void RemoveItemChange(ItemType type, const ItemChange& callback);
    int GetItemAmount(ItemType type) const;
    // The amount becomes max(0, old + amount); the type's listeners are called every time,
    // in the order added, even when the amount stayed.
    void ChangeItemAmount(ItemType type, int amount);

    // Adds the coins, says so on the banner, and flies flyCount coin pictures from the middle
    // of the screen to `target` (none fly without one).
    void GetCoin(int amount, const platform::Node* target = nullptr, int flyCount = 0);
    // The flight alone, from a canvas point: the coins go up only once, so a caller with its
    // own start point (a board cell, a dialog's button) adds them first and calls this.
    void FlyCoins(platform::Vec2 from, const platform::Node* target, int flyCount);
    // Spends the coins and answers true, or refuses on the banner and answers false; the
    // answer comes before the call returns.
    void ConsumeCoin(int amount, const std::function<void(bool enough)>& callback);

  private:
    std::map<ItemType, int> _itemAmount;
    std::map<ItemType, std::vector<ItemChange>> _itemChange;
};

}  // namespace economy
