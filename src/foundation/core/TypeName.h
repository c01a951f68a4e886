// Readable names of C++ types for error messages and for keys that are built from a type (the
// state machines store their states and themselves under their types' full names).
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

namespace foundation {

// The demangled name of a type as the compiler knows it ("game::Player"), with the standard
// text type shortened to "std::string".
std::string TypeFullName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    using Bare = std::remove_cvref_t<T>;
    std::string name = TypeFullName(typeid(Bare));
    if constexpr (std::is_const_v<std::remove_reference_t<T>>) name = "const " + name;
    if constexpr (std::is_lvalue_reference_v<T>) name += "&";
    if constexpr (std::is_rvalue_reference_v<T>) name += "&&";
    return name;
}

// "Kind<int, float>" for a callback kind taking those arguments, "Kind" when it takes none.
template <typename... Args>
std::string CallbackKindName(const std::string& kind) {
    if constexpr (sizeof...(Args) == 0) {
        return kind;
    } else {
        std::string name = kind + "<";
        bool first = true;
        ((name += (first ? "" : ", ") + TypeName<Args>(), first = false), ...);
        return name + ">";
    }
}

}  // namespace foundation
