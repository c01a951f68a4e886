/*
 * Composes the message texts of the library's exceptions and the kind names that go into them.
 * Each text is built completely before the base class receives it, so the string views passed in
 * need to live only for the duration of the call.
 */
#include "json/JsonException.h"

#include "json/JType.h"

namespace json {

std::string_view JTypeName(JType type) {
    switch (type) {
        case JType::None:
            return "None";
        case JType::Null:
            return "Null";
        case JType::Bool:
            return "Bool";
        case JType::Number:
            return "Number";
        case JType::String:
            return "String";
        case JType::Object:
            return "Object";
        case JType::Array:
            return "Array";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int of 9. With no
    // default label in the switch, compilers can warn when a new kind is left out.
    return "None";
}

JIndexOutOfRangeException::JIndexOutOfRangeException(int index, int count, std::string_view name)
    : JsonException("Index " + std::to_string(index) + " out of array range! (count=" +
                    std::to_string(count) + ",name=\"" + std::string(name) + "\")") {}

JInvalidTypeException JInvalidTypeException::ForOperation(std::string_view operation,
                                                          std::string_view kind,
                                                          std::string_view name) {
    // AsInt on a String named id reads: Try to do AsInt() on String token! (name="id").
    std::string message = "Try to do ";
    message.append(operation).append("() on ").append(kind).append(" token! (name=\"");
    message.append(name).append("\")");
    return JInvalidTypeException(message);
}

JInvalidTypeException JInvalidTypeException::ForCast(std::string_view from, std::string_view to) {
    std::string message = "Can not cast from ";
    message.append(from).append(" to ").append(to).append("!");
    return JInvalidTypeException(message);
}

}  // namespace json
