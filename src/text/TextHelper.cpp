/*
 * Fills the Text widget on its own node from a localized key when it awakes, and declares its
 * fields and type name to the engine.
 */
#include "text/TextHelper.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"
#include "text/LocalizedUtil.h"

namespace text {

void TextHelper::Awake() {
    auto* label = GetNode()->GetComponent<platform::Text>();
    // With no Text widget or an empty key, the authored label stays.
    if (label == nullptr || Key.empty()) return;
    label->SetText(LocalizedUtil::ToLocalized(Key));
}

void TextHelper::DeclareFields(platform::FieldVisitor& f) {
    f.Field("Key", Key);
    f.Field("OriginStringValue", OriginStringValue);
}

void RegisterTextComponents(platform::ComponentRegistry& registry) {
    registry.Register<TextHelper>("TextHelper");
}

}  // namespace text
