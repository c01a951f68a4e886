/*
 * Fills a label with the localized text of its key when the component awakes, and registers this
 * module's components under the names used for them. The text is set once, so a later change of
 * Key does not reach the label.
 */
#include "menus/localization/TextHelper.h"

#include "menus/localization/LocalizationBoard.h"
#include "menus/localization/LocalizedUtil.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace menus {

void TextHelper::Awake() {
    auto* label = GetNode()->GetComponent<platform::Text>();
    // Without a key the label keeps the text it already has.
    if (label == nullptr || Key.empty()) return;
    label->SetText(LocalizedUtil::ToLocalized(Key));
}

void TextHelper::DeclareFields(platform::FieldVisitor& f) {
    f.Field("Key", Key);
    f.Field("OriginStringValue", OriginStringValue);
}

void RegisterLocalizationComponents(platform::ComponentRegistry& registry) {
    registry.Register<TextHelper>("TextHelper");
    registry.Register<LocalizationBoard>("LocalizationBoard");
}

}  // namespace menus
