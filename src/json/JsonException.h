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

// Malformed text met by JToken::Parse (and the JObject and JArray parses): the message as the
// reader gives it, and where in the text the value or token that failed starts (both from 1;
// the column counts characters, not bytes).
class JsonParseException : public JsonException {
  public:
    JsonParseException(const std::string& message, int line, int column)
        : JsonException(message), line_(line), column_(column) {}
    int Line() const { return line_; }
    int Column() const { return column_; }

  private:
    int line_;
    int column_;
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
