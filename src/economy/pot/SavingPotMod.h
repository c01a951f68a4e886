// The saving pot: coins the play screen drops in as lines are finished, up to MaxSavingPot,
// that the player takes out from MinSavingPot on, at a higher rate after rewarded videos. It
// keeps the pot and the videos watched since it was last emptied under "SavingPotInfo". A
// process-wide instance (SavingPotMod::Ins()) loaded and saved by the scene's module controller.
//
//   if (auto* pot = economy::SavingPotMod::Ins()) pot->AddMoney(5);
#pragma once

#include <functional>

#include "foundation/core/MulticastDelegate.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"

namespace economy {

class SavingPotMod : public foundation::Singleton<SavingPotMod>, public foundation::IMod {
  public:
    static constexpr const char* kSaveKey = "SavingPotInfo";

    int SavedMoney = 0;
    int AdCount = 0;
    // True when the pot reaches MinSavingPot from below, false when it is emptied.
    foundation::MulticastDelegate<bool> OnStateChange;
    // After every change of SavedMoney.
    foundation::MulticastDelegate<> OnMoneyChange;

    void Load() override;
    void Save() override;

    // Fills the pot up to MaxSavingPot; a full pot ignores it (and tells nobody).
    void AddMoney(int money);
    // Tells `taken` what the pot held, then empties it.
    void ResetMoney(const std::function<void(int amount)>& taken);
    // Whether the pot may be emptied now.
    bool CanCollect() const;
};

}  // namespace economy
