#include "widgets/WidgetComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "widgets/CommonTip.h"
#include "widgets/SaveProblemTip.h"
#include "widgets/WaitTip.h"

namespace widgets {

void RegisterWidgetComponents(platform::ComponentRegistry& registry) {
    registry.Register<CommonTip>("CommonTip");
    registry.Register<SaveProblemTip>("SaveProblemTip");
    registry.Register<WaitTip>("WaitTip");
}

}  // namespace widgets
