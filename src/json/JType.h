#pragma once
// Kinds of tokens of the document model and the dynamically typed scalar value.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace json {

enum class JType : int {
    None = 0,
    Null = 1,
    Bool = 2,
    Number = 3,
    String = 4,
    Object = 5,
    Array = 6
};

// The name of a kind as messages print it ("None", "Object", ...).
std::string_view JTypeName(JType type);

// A scalar as a dynamically typed value: monostate stands for null (or an absent text); the
// unsigned alternative only appears for integer literals above the signed 64-bit range.
using JScalar =
    std::variant<std::monostate, bool, int32_t, int64_t, uint64_t, float, double, std::string>;

}  // namespace json
