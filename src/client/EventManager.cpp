#include "client/EventManager.h"

namespace client {

const EventManager::Handles& EventManager::Get() {
    // Members are initialised in declaration order, which fixes their numbers.
    static const Handles handles;
    return handles;
}

}  // namespace client
