/*
 * Connects the back button of the localization screen to the stack that holds the screen. The
 * listener lives from Awake to OnDestroy, and a template without the button is accepted.
 */
#include "menus/localization/LocalizationBoard.h"

#include "foundation/core/Log.h"
#include "foundation/ui/UIStack.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"

namespace menus {

void LocalizationBoard::Awake() {
    if (backButton_) backButton_->onClick.AddListener(this, &LocalizationBoard::OnBackClick);
}

void LocalizationBoard::OnDestroy() {
    if (backButton_) backButton_->onClick.RemoveListener(this, &LocalizationBoard::OnBackClick);
}

void LocalizationBoard::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("backButton", backButton_);
}

void LocalizationBoard::OnBackClick() {
    // The stack that opened this screen holds it somewhere below its own node.
    for (platform::Node* node = GetNode()->Parent(); node != nullptr; node = node->Parent()) {
        // The search goes upwards and ends at the nearest stack, so with nested stacks only the
        // innermost one steps back.
        if (auto* stack = node->GetComponent<foundation::UIStack>()) {
            stack->Back(true);
            return;
        }
    }
    foundation::Log("UI/LocalizationBoard: back pressed outside a screen stack");
}

}  // namespace menus
