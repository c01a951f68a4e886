/*
 * Ties each widget type to the name that templates use for it, in one registry supplied by the
 * caller.
 */
#include "platform/ui/Widgets.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/WidgetGallery.h"

namespace platform {

// A new widget needs its header included above and a line here before a template can name it. The
// names are plain strings, separate from the C++ types, so renaming a class leaves templates
// working, while changing a string breaks those that use it. Mask and GridView have no header of
// their own.
void RegisterWidgets(ComponentRegistry& registry) {
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Shape>("Shape");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Scrollbar>("Scrollbar");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Mask>("Mask");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<InputField>("InputField");
    registry.Register<ListView>("ListView");
    registry.Register<GridView>("GridView");
    registry.Register<ParticleEmitter>("ParticleEmitter");
    registry.Register<WidgetGallery>("WidgetGallery");
}

}  // namespace platform
