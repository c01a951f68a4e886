/*
 * Forwards key lookups to the live dictionary and swaps stored placeholders and real line breaks
 * through one left-to-right replacement helper.
 */
#include "text/LocalizedUtil.h"

#include "text/LocalizedDict.h"

namespace text {

namespace {

// The search resumes after each match in the source, so inserted text is not searched again.
// `from` must not be empty, or the loop would match at `start` forever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string LocalizedUtil::T(std::string_view key) {
    return LocalizedDict::Ins().Localized(key);
}

std::string LocalizedUtil::T(std::string_view key, const std::vector<std::string>& args) {
    return LocalizedDict::Ins().Localized(key, args);
}

std::string LocalizedUtil::RecoverNewLine(std::string_view text) {
    return ReplaceAll(text, NEWLINE_PLACEHOLDER, "\r\n");
}

std::string LocalizedUtil::ReplaceNewLine(std::string_view text) {
    // The pair goes first, or "a\r\nb" would become "a$$$$$$b", two breaks.
    std::string out = ReplaceAll(text, "\r\n", NEWLINE_PLACEHOLDER);
    out = ReplaceAll(out, "\r", NEWLINE_PLACEHOLDER);
    return ReplaceAll(out, "\n", NEWLINE_PLACEHOLDER);
}

}  // namespace text
