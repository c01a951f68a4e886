/*
 * Ties the listener table to the live engine: Table requires one, FindTable's callers handle null.
 */
#include "foundation/events/EventCenter.h"

#include "foundation/modules/EngineState.h"

namespace foundation {

EventCenter::ChainTable& EventCenter::Table() {
    return EngineState<ChainTable>::Require("EventCenter");
}

EventCenter::ChainTable* EventCenter::FindTable() {
    return EngineState<ChainTable>::Find();
}

}  // namespace foundation
