/*
 * Demangles type names through the C++ ABI, falling back to the raw name.
 */
#include "foundation/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace foundation {

std::string TypeFullName(const std::type_info& type) {
    if (type == typeid(std::string)) return "std::string";
    int status = 0;
    // The demangler allocates with malloc, so std::free must release the buffer.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return type.name();
    return demangled.get();
}

}  // namespace foundation
