/*
 * Looks up the list view on its node at each call, so it holds no reference that could go stale.
 */
#include "menus/levelchoice/Snapper.h"

#include "platform/engine/Node.h"
#include "platform/ui/ListView.h"

namespace menus {

int Snapper::MiddleIndex() const {
    const platform::ListView* list =
        GetNode() != nullptr ? GetNode()->GetComponent<platform::ListView>() : nullptr;
    return list != nullptr ? list->MiddleItemIndex() : -1;
}

}  // namespace menus
