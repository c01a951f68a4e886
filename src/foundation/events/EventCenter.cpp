#include "foundation/events/EventCenter.h"

namespace foundation {

EventCenter::ChainTable& EventCenter::Table() {
    // Created on first use and emptied by Clear(); it holds no behaviour of its own.
    static ChainTable table;
    return table;
}

}  // namespace foundation
