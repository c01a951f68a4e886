/*
 * Keeps a coin count among the live engine's instances, so the count belongs to that engine and a
 * new one starts from 0. AddMoney raises the count, and Money reads it.
 */
#include "economy/SavingPot.h"

#include <string>

#include "foundation/core/Log.h"
#include "platform/engine/Engine.h"

namespace economy {

namespace {

struct PotAmount {
    int money = 0;
};

}  // namespace

void SavingPot::AddMoney(int amount) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        foundation::Log("SavingPot: no engine; " + std::to_string(amount) + " coins dropped");
        return;
    }
    int& money = engine->Instances().Get<PotAmount>().money;
    money += amount;
    foundation::Log("SavingPot: +" + std::to_string(amount) + " (" + std::to_string(money) + ")");
}

int SavingPot::Money() {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return 0;
    // Find may answer null, so a pot with nothing added yet reads as 0.
    const PotAmount* pot = engine->Instances().Find<PotAmount>();
    return pot != nullptr ? pot->money : 0;
}

}  // namespace economy
