// The saving pot's entry for the play screen: finished lines send coins to it. The pot module
// itself (its record "SavingPotInfo", its dialog and payouts) comes later and fills AddMoney;
// until then the pot keeps the amount for this run and logs each addition.
//
//   economy::SavingPot::AddMoney(5);
#pragma once

namespace economy {

class SavingPot {
  public:
    // Adds to the pot of the live engine; logged and dropped without one.
    static void AddMoney(int amount);
    // What this run has added (0 without an engine).
    static int Money();
};

}  // namespace economy
