// Screen-stack steps the dialogs share: reading a dialog's opening arguments and returning to a
// screen further down by its template name (the board may not name the menu's classes; it
// finds the menu's group on the stack instead).
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "foundation/core/TypeName.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIMod.h"

namespace board {

// Argument `index` of a screen's opening arguments as a T; raises UIShowArgsError naming the
// screen and what it got when the opener passed something else.
template <typename T>
const T& ShowArg(const foundation::UIArgs& args, std::size_t index, std::string_view screen) {
    const T* value = index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
    if (value == nullptr) {
        throw foundation::UIShowArgsError(
            std::string(screen) + ": argument " + std::to_string(index) + " should be " +
            foundation::TypeName<T>() + ", got (" + foundation::detail::DescribeArgs(args) + ")");
    }
    return *value;
}

// Closes (destroying) every group above the newest one that holds the screen `name`. Without
// such a group it logs and closes the top `fallbackSteps` groups instead.
void BackToScreen(foundation::ModMenu& screens, std::string_view name, int fallbackSteps = 2);

}  // namespace board
