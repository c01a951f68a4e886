#pragma once
// Streaming JSON reader: turns text into a sequence of tokens.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/JType.h"

namespace json {

namespace detail {
struct Lexer;
}

enum class JsonToken : int {
    None = 0,
    ObjectStart = 1,
    PropertyName = 2,
    ObjectEnd = 3,
    ArrayStart = 4,
    ArrayEnd = 5,
    Int = 6,
    Long = 7,  // Value holds int64_t, or uint64_t for literals above the signed range
    Float = 8,
    Double = 9,
    String = 10,
    Boolean = 11,
    Null = 12,
};

class JsonReader {
  public:
    explicit JsonReader(std::string_view jsonText);  // keeps its own copy of the text
    explicit JsonReader(std::istream* reader);       // reads the stream to its end; null raises
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    ~JsonReader();

    // Advances to the next token: true when one was read, false at the end of the input or
    // after Close(). After a complete top-level value the next Read starts a new one, so
    // texts placed one after another are read in turn. Raises JsonException on bad text.
    bool Read();
    void Close();

    JsonToken Token() const { return token_; }
    // The token's value: the key of a PropertyName, the scalar of a value token, else empty.
    const JScalar& Value() const { return value_; }
    bool EndOfInput() const { return endOfInput_; }
    bool EndOfJson() const { return endOfJson_; }

    bool AllowComments() const;
    void SetAllowComments(bool value);
    bool AllowSingleQuotedStrings() const;
    void SetAllowSingleQuotedStrings(bool value);
    // Whether the object mapper skips members its target type lacks (default true).
    bool SkipNonMembers() const { return skipNonMembers_; }
    void SetSkipNonMembers(bool value) { skipNonMembers_ = value; }

  private:
    enum class State : uint8_t {
        ArrayFirst,
        ArrayValue,
        ArrayNext,
        ObjectFirst,
        ObjectKey,
        ObjectColon,
        ObjectValue,
        ObjectNext,
    };
    void ReadValue();
    void End(JsonToken token);

    std::string text_;
    std::unique_ptr<detail::Lexer> lexer_;
    std::vector<State> stack_;
    bool endOfInput_ = false;
    bool endOfJson_ = false;
    bool skipNonMembers_ = true;
    JsonToken token_ = JsonToken::None;
    JScalar value_;
};

}  // namespace json
