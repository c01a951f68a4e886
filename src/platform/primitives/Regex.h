// Regular expressions with Perl syntax on UTF-8 text (PCRE2 in UTF mode with Unicode
// properties, so \d, \w and [[:alpha:]] see every script, not just ASCII). A compiled pattern
// is immutable and cheap to copy.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegexMatch {
    size_t offset = 0;  // byte offset of the whole match in the subject
    std::string text;   // the whole match
    // Capture groups 1..n; none for a group that took no part in the match.
    std::vector<std::optional<std::string>> groups;
};

struct RegexOptions {
    bool caseInsensitive = false;
    bool multiline = false;  // ^ and $ also at line breaks
    bool dotAll = false;     // . also matches a line break
    // $ only at the very end, not also before a final line break: use it for whole-text
    // checks such as "^[a-z]+$", so "abc\n" does not pass.
    bool dollarEndOnly = false;
};

class Regex {
  public:
    // None for a pattern that does not compile; `error` (when given) then tells where and why.
    static std::optional<Regex> Compile(std::string_view pattern, std::string* error = nullptr,
                                        const RegexOptions& options = {});

    // Whether the pattern matches anywhere in `subject`. Text that is not valid UTF-8 never
    // matches.
    bool IsMatch(std::string_view subject) const;
    // The first match at or after byte `start`.
    std::optional<RegexMatch> Search(std::string_view subject, size_t start = 0) const;
    // Every match, left to right, not overlapping; an empty match advances by one character.
    std::vector<RegexMatch> FindAll(std::string_view subject) const;
    // Replaces every match (or the first) with `replacement`, where $1 or ${1} names a group
    // and $$ is a dollar sign. None when the replacement is malformed or the subject is not
    // valid UTF-8.
    std::optional<std::string> Replace(std::string_view subject, std::string_view replacement,
                                       bool all = true) const;

    const std::string& Pattern() const;

    struct Compiled;

  private:
    explicit Regex(std::shared_ptr<const Compiled> compiled);
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace platform
