#pragma once
// Errors of the JSON library: reading, writing, the document model and the mapper.

#include <stdexcept>
#include <string>
#include <string_view>

namespace json {

class JsonException : public std::runtime_error {
  public:
    explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};

// An array position outside 0..Count-1.
class JIndexOutOfRangeException : public JsonException {
  public:
    JIndexOutOfRangeException(int index, int count, std::string_view name);
};

// An operation the token's kind does not support, or a value Create cannot convert.
class JInvalidTypeException : public JsonException {
  public:
    explicit JInvalidTypeException(const std::string& message) : JsonException(message) {}
    // "Try to do {operation}() on {kind} token! (name=\"{name}\")"
    static JInvalidTypeException ForOperation(std::string_view operation, std::string_view kind,
                                              std::string_view name);
    // "Can not cast from {from} to {to}!"
    static JInvalidTypeException ForCast(std::string_view from, std::string_view to);
};

}  // namespace json
