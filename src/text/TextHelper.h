// Puts the text of its key on the node's Text widget when the node is created from a
// template, so a screen's fixed labels need no code:
//   {"type": "Text", "text": "Settings"}, {"type": "TextHelper", "Key": "SetDialog_BG_Top_Set"}
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace platform {
class ComponentRegistry;
}

namespace text {

class TextHelper : public platform::Component {
  public:
    std::string Key;
    // The label's authored text, kept for the tools that write the tables.
    std::string OriginStringValue;

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

// Registers the text layer's component type ("TextHelper").
void RegisterTextComponents(platform::ComponentRegistry& registry);

}  // namespace text
