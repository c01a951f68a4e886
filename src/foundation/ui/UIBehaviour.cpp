/*
 * Turns a list of screen arguments into comma-separated type names for UIShowArgsError, writing
 * "empty" for an argument without a value.
 */
#include "foundation/ui/UIBehaviour.h"

namespace foundation::detail {

std::string DescribeArgs(const UIArgs& args) {
    std::string text;
    for (const auto& arg : args) {
        if (!text.empty()) text += ", ";
        text += arg.has_value() ? TypeFullName(arg.type()) : "empty";
    }
    return text;
}

}  // namespace foundation::detail
