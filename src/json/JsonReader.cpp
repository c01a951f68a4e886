/*
 * Splits JSON text into tokens using a stack of states, one per open array or object, whose top
 * says what may come next. Read skips blanks, passes over commas and colons, and stops at the next
 * token; ReadValue handles values inside a container and End handles closing brackets. The lexer
 * does the character work through pointers into text_, so that string must not change while the
 * lexer is still reading it.
 */
#include "json/JsonReader.h"

#include <istream>
#include <iterator>
#include <stdexcept>

#include "json/detail/Lexer.h"
#include "json/detail/NumberText.h"

namespace json {

// text_ is declared before lexer_ in the class, so it is already built when the lexer takes
// pointers into it.
JsonReader::JsonReader(std::string_view jsonText)
    : text_(jsonText),
      lexer_(std::make_unique<detail::Lexer>(text_.data(), text_.data() + text_.size())) {}

// Takes in the whole stream before the first token, so the stream need not outlive this call.
JsonReader::JsonReader(std::istream* reader) {
    if (!reader) throw std::invalid_argument("reader");
    text_.assign(std::istreambuf_iterator<char>(*reader), std::istreambuf_iterator<char>());
    lexer_ = std::make_unique<detail::Lexer>(text_.data(), text_.data() + text_.size());
}

// Defined here because the header only forward-declares Lexer, and unique_ptr needs the complete
// type to delete it.
JsonReader::~JsonReader() = default;

bool JsonReader::AllowComments() const {
    return lexer_->allowComments;
}
void JsonReader::SetAllowComments(bool value) {
    lexer_->allowComments = value;
}
bool JsonReader::AllowSingleQuotedStrings() const {
    return lexer_->allowSingleQuotedStrings;
}
void JsonReader::SetAllowSingleQuotedStrings(bool value) {
    lexer_->allowSingleQuotedStrings = value;
}

// The lexer's pointers are reset together with the text, since the old end would lie beyond the
// cleared string. The last token and value stay readable.
void JsonReader::Close() {
    endOfInput_ = true;
    endOfJson_ = true;
    text_.clear();
    lexer_->p = lexer_->end = text_.data();
}

// The enclosing state was moved on when this container opened, so popping is enough to resume.
// After the inner bracket of [[1],2] the outer array already expects ',' or ']'.
void JsonReader::End(JsonToken token) {
    ++lexer_->p;
    stack_.pop_back();
    token_ = token;
    if (stack_.empty()) endOfJson_ = true;
}

void JsonReader::ReadValue() {
    detail::Lexer& lexer = *lexer_;
    char c = *lexer.p;
    State& state = stack_.back();
    State next = state == State::ArrayFirst || state == State::ArrayValue ? State::ArrayNext
                                                                          : State::ObjectNext;
    switch (c) {
        case '[':
            // Must come before push_back, which may reallocate the stack and leave this reference
            // dangling.
            state = next;
            ++lexer.p;
            stack_.push_back(State::ArrayFirst);
            token_ = JsonToken::ArrayStart;
            return;
        case '{':
            state = next;
            ++lexer.p;
            stack_.push_back(State::ObjectFirst);
            token_ = JsonToken::ObjectStart;
            return;
        case 't':
        case 'f':
            lexer.LexLiteral();
            state = next;
            token_ = JsonToken::Boolean;
            value_ = c == 't';
            return;
        case 'n':
            lexer.LexLiteral();
            state = next;
            token_ = JsonToken::Null;
            return;
        default:
            break;
    }
    if (lexer.IsQuote(c)) {
        // Copied because the lexer may return a view of its scratch buffer, which a later string
        // with escapes overwrites.
        value_ = std::string(lexer.LexString());
        state = next;
        token_ = JsonToken::String;
        return;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        bool hasFraction = false;
        detail::NumberScan scan;
        std::string_view text = lexer.LexNumber(hasFraction, scan);
        detail::NumberValue number = detail::ClassifyNumber(text, hasFraction, scan);
        state = next;
        switch (number.type) {
            case detail::NumberValue::Type::Int:
                token_ = JsonToken::Int;
                value_ = number.i;
                break;
            case detail::NumberValue::Type::Long:
                token_ = JsonToken::Long;
                value_ = number.l;
                break;
            // Shares the Long token, so the token alone doesn't tell which integer type value_
            // holds.
            case detail::NumberValue::Type::UnsignedLong:
                token_ = JsonToken::Long;
                value_ = number.u;
                break;
            case detail::NumberValue::Type::Float:
                token_ = JsonToken::Float;
                value_ = number.f;
                break;
            case detail::NumberValue::Type::Double:
                token_ = JsonToken::Double;
                value_ = number.d;
                break;
        }
        return;
    }
    lexer.UnexpectedToken();
}

// For {"a":1} successive calls give ObjectStart, PropertyName, Int and ObjectEnd, and a fifth
// returns false. The colon is passed on the way to the 1.
bool JsonReader::Read() {
    if (endOfInput_) return false;
    if (endOfJson_) {
        endOfJson_ = false;
        stack_.clear();
    }
    token_ = JsonToken::None;
    value_ = std::monostate{};
    detail::Lexer& lexer = *lexer_;
    for (;;) {
        if (!lexer.SkipSpace()) {
            // Running out of text is a normal end between top-level values but an error inside an
            // open container.
            if (stack_.empty()) {
                endOfInput_ = true;
                return false;
            }
            detail::ThrowIncomplete();
        }
        char c = *lexer.p;
        // The top level takes an array or an object; a bare scalar such as 12 raises.
        if (stack_.empty()) {
            if (c == '[' || c == '{') {
                ++lexer.p;
                stack_.push_back(c == '[' ? State::ArrayFirst : State::ObjectFirst);
                token_ = c == '[' ? JsonToken::ArrayStart : JsonToken::ObjectStart;
                return true;
            }
            lexer.UnexpectedToken();
        }
        switch (stack_.back()) {
            case State::ArrayFirst:
                if (c == ']') {
                    End(JsonToken::ArrayEnd);
                    return true;
                }
                ReadValue();
                return true;
            case State::ArrayValue:
            case State::ObjectValue:
                ReadValue();
                return true;
            case State::ArrayNext:
                if (c == ',') {
                    ++lexer.p;
                    stack_.back() = State::ArrayValue;
                    continue;
                }
                if (c == ']') {
                    End(JsonToken::ArrayEnd);
                    return true;
                }
                lexer.UnexpectedToken();
            case State::ObjectFirst:
            case State::ObjectKey:
                // The state check lets {} through but refuses the trailing comma in {"a":1,},
                // which leaves ObjectKey on top.
                if (c == '}' && stack_.back() == State::ObjectFirst) {
                    End(JsonToken::ObjectEnd);
                    return true;
                }
                if (!lexer.IsQuote(c)) lexer.UnexpectedToken();
                value_ = std::string(lexer.LexString());
                stack_.back() = State::ObjectColon;
                token_ = JsonToken::PropertyName;
                return true;
            case State::ObjectColon:
                if (c != ':') lexer.UnexpectedToken();
                ++lexer.p;
                stack_.back() = State::ObjectValue;
                continue;
            case State::ObjectNext:
                if (c == ',') {
                    ++lexer.p;
                    stack_.back() = State::ObjectKey;
                    continue;
                }
                if (c == '}') {
                    End(JsonToken::ObjectEnd);
                    return true;
                }
                lexer.UnexpectedToken();
        }
    }
}

}  // namespace json
