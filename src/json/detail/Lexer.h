#pragma once
// The lexer shared by the streaming reader and the tree builder: what text is accepted and
// the messages for what is not.

#include <cstddef>
#include <string>
#include <string_view>

#include "json/detail/NumberText.h"

namespace json::detail {

[[noreturn]] void ThrowInvalidCharacter(const char* at, const char* end);
[[noreturn]] void ThrowIncomplete();  // the input ended inside a value
[[noreturn]] void ThrowInvalidUtf8();
// symbol: the grammar symbol's name ("Number", "True", ...) or the structural character's code.
[[noreturn]] void ThrowInvalidToken(std::string_view symbol);

struct Lexer {
    const char* p;
    const char* end;
    bool allowComments = true;
    bool allowSingleQuotedStrings = true;
    std::string scratch;  // decoded text of a string with escapes

    Lexer(const char* begin, const char* finish) : p(begin), end(finish) {}

    static bool IsSpace(char c) { return c == ' ' || (static_cast<unsigned char>(c) - 9u) <= 4u; }

    // Moves p to the next significant character; false when the input ends first (also inside
    // an unfinished comment).
    bool SkipSpace() {
        while (p < end) {
            char c = *p;
            if (IsSpace(c)) {
                p = SkipSpaceRun(p + 1, end);
            } else if (c == '/') {
                if (!SkipComment()) return false;
            } else {
                return true;
            }
        }
        return false;
    }
    // Past the white space starting at q (indentation comes in long runs).
    static const char* SkipSpaceRun(const char* q, const char* end);
    bool SkipComment();

    bool IsQuote(char c) const { return c == '"' || (c == '\'' && allowSingleQuotedStrings); }

    // At a '-' or digit: lexes a number, leaving p on its terminator (not consumed).
    // hasFraction tells whether it holds '.', 'e' or 'E'.
    std::string_view LexNumber(bool& hasFraction, NumberScan& scan);
    std::string_view LexNumber(bool& hasFraction) {
        NumberScan scan;
        return LexNumber(hasFraction, scan);
    }

    // At 't', 'f' or 'n': lexes the whole literal; the character tells which.
    void LexLiteral();

    // At the opening quote: lexes the string and returns its text, a view into the input or
    // into scratch. p ends after the closing quote.
    std::string_view LexString();

    // The symbol delivered for the token starting at p, after lexing it where the reader's
    // lexer would finish it before the grammar sees it; used for grammar errors.
    [[noreturn]] void UnexpectedToken();
};

}  // namespace json::detail
