/*
 * Turns JSON tokens into colours and 2D vectors, and names types and token kinds for problem
 * messages. The parsers return false on a wrong shape and write `out` only once the whole value
 * has parsed, so a caller keeps its old value on failure. The functions share no state and can be
 * called in any order.
 */
#include "platform/engine/TemplateValues.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform::detail {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ReadableTypeName(std::string_view mangled) {
    std::string name(mangled);
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        name = demangled;
    }
    // The demangler allocates its buffer with malloc, so it is released with free; after a failure
    // the pointer is null, which free accepts.
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string KindOf(const json::JToken& token) {
    if (token.IsBool()) return "a boolean";
    if (token.IsNumber()) return "a number";
    if (token.IsString()) return "a text";
    if (token.IsArray()) return "an array";
    if (token.IsObject()) return "an object";
    if (token.IsNull()) return "null";
    return "nothing";
}

bool ParseColor(const json::JToken& token, Color& out) {
    if (token.IsString()) {
        const std::string text = token.AsString();
        // Seven or nine characters, the '#' included, so text[i + 1] below stays inside the
        // string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make 0..255: "80" gives 8 * 16 + 0 = 128, about 0.502. Without an alpha
            // pair channels[3] stays 1.
            channels[c] = (hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (token.IsArray() && (token.Count() == 3 || token.Count() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (int i = 0; i < token.Count(); ++i) {
            if (!token[i].IsNumber()) return false;
            channels[i] = token[i].AsFloat();
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    return false;
}

bool ParseVec2(const json::JToken& token, Vec2& out) {
    if (!token.IsArray() || token.Count() != 2 || !token[0].IsNumber() || !token[1].IsNumber()) {
        return false;
    }
    out = {token[0].AsFloat(), token[1].AsFloat()};
    return true;
}

}  // namespace platform::detail
