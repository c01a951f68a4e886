/*
 * Ties component types to string names in the registry passed in. Each string equals its class's
 * name without the namespace, and the strings are literals, so renaming a class does not change
 * the name it is registered under.
 */
#include "daily/DailyComponents.h"

#include "daily/Calender.h"
#include "daily/DailyWelcomeDialog.h"
#include "daily/InitDay.h"
#include "daily/LobbyChallenges.h"
#include "daily/ResetStatisticsDialog.h"
#include "daily/Statistics.h"
#include "platform/engine/ComponentRegistry.h"

namespace daily {

void RegisterDailyComponents(platform::ComponentRegistry& registry) {
    registry.Register<Calender>("Calender");
    registry.Register<InitDay>("InitDay");
    registry.Register<DailyChallenge>("DailyChallenge");
    registry.Register<LevelChallenge>("LevelChallenge");
    registry.Register<DailyWelcomeDialog>("DailyWelcomeDialog");
    registry.Register<Statistics>("Statistics");
    registry.Register<ResetStatisticsDialog>("ResetStatisticsDialog");
}

}  // namespace daily
