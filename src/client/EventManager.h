// The six client events the menu screens and dialogs share. They are made together on first
// use, so they take the handle numbers 1 to 6 when no other handle was made before.
#pragma once

#include "client/ClientEvent.h"

namespace client {

struct EventManager {
    struct Handles {
        ClientEvent deletePractise;
        ClientEvent ResetStatistics;
        ClientEvent DailyFnish;
        ClientEvent DailyQuick;
        ClientEvent StaticsUpdate;
        ClientEvent HomePage;
    };
    static const Handles& Get();

    static const ClientEvent& deletePractise() { return Get().deletePractise; }
    static const ClientEvent& ResetStatistics() { return Get().ResetStatistics; }
    static const ClientEvent& DailyFnish() { return Get().DailyFnish; }
    static const ClientEvent& DailyQuick() { return Get().DailyQuick; }
    static const ClientEvent& StaticsUpdate() { return Get().StaticsUpdate; }
    static const ClientEvent& HomePage() { return Get().HomePage; }
};

}  // namespace client
