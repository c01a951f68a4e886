// Compiles and runs regular expressions through the 8-bit PCRE2 library, whose header needs the
// code unit width defined before it is included. Compile builds one Compiled object, which copies
// of a Regex share and none changes. Search, FindAll and Replace do the matching, and IsMatch goes
// through Search. Search and FindAll create their own match data in each call and copy the results
// out, so a RegexMatch does not depend on the subject staying alive.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/primitives/Regex.h"

#include <pcre2.h>

namespace platform {

// Owns the PCRE2 code and frees it when the last Regex sharing it goes. After a failed compile the
// code is null, which pcre2_code_free accepts.
struct Regex::Compiled {
    ~Compiled() { pcre2_code_free(code); }
    pcre2_code* code = nullptr;
    std::string pattern;
};

namespace {

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

// Sized from the pattern: one offset pair for the whole match and one for each group. Null when
// memory runs out, which callers check.
MatchData NewMatchData(const pcre2_code* code) {
    return MatchData(pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
}

PCRE2_SPTR Units(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// Needs the same subject that was matched, as the offsets are cut from it. `count` is one more
// than the highest group that took part: (a)|(b)|(c) on "b" gives 3, so group 1 is unset, group 2
// is "b" and group 3 lies past the count.
RegexMatch ReadMatch(std::string_view subject, pcre2_match_data* data, int count) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    RegexMatch match;
    match.offset = ovector[0];
    match.text = std::string(subject.substr(ovector[0], ovector[1] - ovector[0]));
    // Looping over the pattern's pairs, not `count`, gives `groups` the same length for each match
    // of a pattern.
    const uint32_t pairs = pcre2_get_ovector_count(data);
    for (uint32_t group = 1; group < pairs; ++group) {
        const PCRE2_SIZE begin = ovector[2 * group];
        if (static_cast<int>(group) >= count || begin == PCRE2_UNSET) {
            match.groups.emplace_back(std::nullopt);
        } else {
            match.groups.emplace_back(
                std::string(subject.substr(begin, ovector[2 * group + 1] - begin)));
        }
    }
    return match;
}

// Byte offset of the character after the one at `offset` (a UTF-8 lead byte and its tail).
size_t NextCharacter(std::string_view subject, size_t offset) {
    // On "é" (C3 A9) offset 0 becomes 1, then 2, as A9 is a tail byte. Stopping inside a character
    // would make the next pcre2_match fail with a bad offset.
    ++offset;
    while (offset < subject.size() && (static_cast<uint8_t>(subject[offset]) & 0xC0) == 0x80)
        ++offset;
    return offset;
}

}  // namespace

Regex::Regex(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}

std::optional<Regex> Regex::Compile(std::string_view pattern, std::string* error,
                                    const RegexOptions& options) {
    // In UTF mode pcre2_match also checks the subject, and this is why ill-formed text gives an
    // error and not a match.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (options.caseInsensitive) flags |= PCRE2_CASELESS;
    if (options.multiline) flags |= PCRE2_MULTILINE;
    if (options.dotAll) flags |= PCRE2_DOTALL;
    if (options.dollarEndOnly) flags |= PCRE2_DOLLAR_ENDONLY;
    int code = 0;
    PCRE2_SIZE errorOffset = 0;
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = std::string(pattern);
    compiled->code =
        pcre2_compile(Units(pattern), pattern.size(), flags, &code, &errorOffset, nullptr);
    // `code` and `errorOffset` describe a failure only when the returned pointer is null.
    if (compiled->code == nullptr) {
        if (error != nullptr) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(code, message, sizeof message);
            *error = "at offset " + std::to_string(errorOffset) + ": " +
                     reinterpret_cast<const char*>(message);
        }
        return std::nullopt;
    }
    return Regex(std::move(compiled));
}

const std::string& Regex::Pattern() const {
    return compiled_->pattern;
}

bool Regex::IsMatch(std::string_view subject) const {
    return Search(subject).has_value();
}

std::optional<RegexMatch> Regex::Search(std::string_view subject, size_t start) const {
    // A start equal to the size is allowed, as an empty match can lie at the very end.
    if (start > subject.size()) return std::nullopt;
    MatchData data = NewMatchData(compiled_->code);
    if (!data) return std::nullopt;
    // The whole subject is passed along with `start`, so lookbehind and ^ still see the text
    // before it: "^b" does not match "ab" from 1.
    const int count =
        pcre2_match(compiled_->code, Units(subject), subject.size(), start, 0, data.get(), nullptr);
    // Negative: no match, or an error such as invalid UTF-8 or a hit resource limit.
    if (count < 0) return std::nullopt;
    return ReadMatch(subject, data.get(), count);
}

// For a* on "baa": empty at 0, retry at 0 fails, step to 1, "aa" at 1, empty at 3, retry fails at
// the end. The result is "", "aa", "".
std::vector<RegexMatch> Regex::FindAll(std::string_view subject) const {
    std::vector<RegexMatch> matches;
    MatchData data = NewMatchData(compiled_->code);
    if (!data) return matches;
    size_t start = 0;
    uint32_t extra = 0;
    while (start <= subject.size()) {
        const int count = pcre2_match(compiled_->code, Units(subject), subject.size(), start, extra,
                                      data.get(), nullptr);
        if (count == PCRE2_ERROR_NOMATCH && extra != 0) {
            // No non-empty match here after an empty one: step over one character.
            if (start >= subject.size()) break;
            start = NextCharacter(subject, start);
            extra = 0;
            continue;
        }
        // Either no further match or an error; matches found so far are still returned.
        if (count < 0) break;
        matches.push_back(ReadMatch(subject, data.get(), count));
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        start = ovector[1];
        // After an empty match, first try for a non-empty one at the same place.
        extra = ovector[0] == ovector[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return matches;
}

std::optional<std::string> Regex::Replace(std::string_view subject, std::string_view replacement,
                                          bool all) const {
    // With this flag a buffer that is too small yields the needed length rather than just an
    // error.
    uint32_t flags = PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    if (all) flags |= PCRE2_SUBSTITUTE_GLOBAL;
    std::string output(subject.size() + replacement.size() + 64, '\0');
    // Two tries are enough. Replacing 100 x's by "yyyy" starts with 100 + 4 + 64 = 168 bytes,
    // fails, learns 401, and then succeeds with length 400.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = output.size();
        const int code = pcre2_substitute(compiled_->code, Units(subject), subject.size(), 0, flags,
                                          nullptr, nullptr, Units(replacement), replacement.size(),
                                          reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        // The code is the number of replacements; 0 is a success too and returns the subject
        // unchanged.
        if (code >= 0) {
            output.resize(length);
            return output;
        }
        if (code != PCRE2_ERROR_NOMEMORY) return std::nullopt;
        // The first try told us the size needed (with room for the terminating zero).
        output.assign(length, '\0');
    }
    return std::nullopt;
}

}  // namespace platform
