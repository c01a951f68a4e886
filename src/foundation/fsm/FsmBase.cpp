/*
 * Builds a machine's full name and rejects a null type; type Game.Hero with name ai gives
 * Game.Hero.ai.
 */
#include "foundation/fsm/FsmBase.h"

namespace foundation::Utility::Text {

std::string GetFullName(const std::type_info* type, std::string_view name) {
    if (type == nullptr) throw BrambleException("Type is invalid.");
    std::string full = TypeFullName(*type);
    if (name.empty()) return full;
    return full + "." + std::string(name);
}

}  // namespace foundation::Utility::Text
