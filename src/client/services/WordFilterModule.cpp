/*
 * Loads a list of forbidden words and masks them in a text. Ready schedules LoadWords, which
 * splits the text asset into filterWords; until that has succeeded, Filter finds nothing and only
 * converts and trims. Filter works on UTF-16 units: it converts the text, runs Match for each word
 * in list order over the text as already masked by earlier words, and converts the result back.
 * Match and SharesLetter both compare through Fold, and masking relies on that agreement to come
 * to an end.
 */
#include "client/services/WordFilterModule.h"

#include <locale.h>
#include <wctype.h>

#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace client {

namespace {

using Units = std::u16string;

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD so that no input is lost silently.
Units ToUtf16(const std::string& text) {
    Units out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte >> 5) == 0x6 || (byte >> 4) == 0xE || (byte >> 3) == 0x1E) {
            // The lead byte gives the length of the sequence: 110xxxxx two bytes, 1110xxxx three,
            // 11110xxx four.
            length = (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : 4;
            if (i + length <= text.size()) {
                // Keeps the payload bits of the lead byte, 5, 4 or 3 of them. For E4 BD A0 that is
                // 4, and the loop adds 3D and 20 to reach U+4F60.
                code = byte & (0xFF >> (length + 1));
                bool ok = true;
                for (size_t k = 1; k < length; ++k) {
                    const auto next = static_cast<unsigned char>(text[i + k]);
                    ok = ok && (next >> 6) == 0x2;
                    code = (code << 6) | (next & 0x3F);
                }
                // Steps on by one byte only, so a good character right after a broken lead byte is
                // still read.
                if (!ok) {
                    code = 0xFFFD;
                    length = 1;
                }
            } else {
                length = 1;
            }
        }
        // Code points above U+FFFF take two units: U+1F600 leaves F600 after the subtraction and
        // becomes D83D DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::string ToUtf8(const Units& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // Joins a surrogate pair back into one code point; the extra ++i skips the low half,
            // which would otherwise be written a second time.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// The C library's Unicode case table, independent of the process's own locale.
locale_t UnicodeCaseTable() {
    // Created once and kept for the life of the process. newlocale returns a null handle when the
    // system lacks this locale, and Fold tests for that.
    static const locale_t table = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return table;
}

// Each unit to its upper case on its own (a surrogate half stays as it is), so Latin, Greek,
// Cyrillic and full-width letters all match their other case.
char16_t Fold(char16_t unit) {
    if (unit < 0x80) {
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    if (const locale_t table = UnicodeCaseTable(); table != locale_t{}) {
        const wint_t upper = towupper_l(static_cast<wint_t>(unit), table);
        // An upper case beyond one unit would be cut short by the cast, so the unit is kept as it
        // is.
        return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
    }
    // Without the table, Latin-1 letters still fold.
    if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return static_cast<char16_t>(unit - 32);
    // U+00F7 is left out above because it is the division sign, and U+00FF because its capital,
    // U+0178, does not lie 32 below it.
    return unit;
}

bool IsSpace(char16_t unit) {
    return unit == u' ' || (unit >= 0x09 && unit <= 0x0D) || unit == 0xA0 || unit == 0x3000 ||
           unit == 0x85 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x1680;
}

size_t FindFolded(const Units& content, char16_t letter, size_t from) {
    const char16_t wanted = Fold(letter);
    for (size_t i = from; i < content.size(); ++i) {
        if (Fold(content[i]) == wanted) return i;
    }
    return Units::npos;
}

// One match attempt: the span [first, last] or false.
bool Match(const Units& content, const Units& key, int deep, long& first, long& last) {
    first = -1;
    last = -1;
    for (size_t n = 0; n < key.size(); ++n) {
        // Also stops an empty text from matching.
        if (static_cast<size_t>(last + 1) >= content.size()) return false;
        const size_t found = FindFolded(content, key[n], static_cast<size_t>(last + 1));
        if (found == Units::npos) return false;
        // `deep` counts the strangers allowed between two letters. With 1, "a-b" matches "ab" (2 -
        // 0 is not above 2) and "a--b" does not (3 is). The first letter is exempt, as it may
        // stand anywhere.
        if (n > 0 && static_cast<long>(found) - last > deep + 1) return false;
        if (first == -1) first = static_cast<long>(found);
        last = static_cast<long>(found);
    }
    return true;
}

bool SharesLetter(const Units& replacement, const Units& key) {
    for (char16_t r : replacement) {
        for (char16_t k : key) {
            if (Fold(r) == Fold(k)) return true;
        }
    }
    return false;
}

}  // namespace

void WordFilterModule::Ready() {
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->Post([this, alive = std::weak_ptr<bool>(alive_)] {
            // The weak pointer is tested before `this` is touched: alive_ dies with the module, so
            // an expired pointer means the module is gone.
            if (!alive.expired()) LoadWords();
        });
    } else {
        LoadWords();
    }
}

void WordFilterModule::LoadWords() {
    const auto text = foundation::PrefsAccess::ReadTextAsset(txtName);
    if (!text) {
        // filterWords keeps its earlier value, so a failed reload does not drop a list that was
        // loaded before.
        platform::Log("WordFilterModule: word list " + txtName + " is missing");
        return;
    }
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t at; (at = text->find("\r\n", start)) != std::string::npos; start = at + 2) {
        words.push_back(text->substr(start, at - start));
    }
    // The text after the last line break is a word too. If the asset ends with a break this adds
    // an empty entry, which Filter skips.
    words.push_back(text->substr(start));
    filterWords = std::move(words);
}

bool WordFilterModule::Filter(const std::string& content_in, std::string& result_str,
                              int filter_deep, bool check_only, bool bTrim,
                              const std::string& replace_str) const {
    Units content = ToUtf16(content_in);
    if (bTrim) {
        size_t begin = 0, end = content.size();
        while (begin < end && IsSpace(content[begin])) ++begin;
        while (end > begin && IsSpace(content[end - 1])) --end;
        content = content.substr(begin, end - begin);
    }
    // Set before any search, so an early return hands back the text unmasked, trimmed if bTrim
    // asked for it. A check_only call that finds a word ends this way too.
    result_str = ToUtf8(content);
    if (!filterWords) return false;
    const Units replacement = ToUtf16(replace_str);
    bool found = false;
    for (const std::string& entry : *filterWords) {
        Units key = ToUtf16(entry);
        if (!replacement.empty()) {
            // One pass from the left: the pieces left standing are not searched again, so
            // removing "ab" from "aabb" leaves "ab".
            Units kept;
            for (size_t from = 0;;) {
                const size_t at = key.find(replacement, from);
                kept += key.substr(from, at == Units::npos ? Units::npos : at - from);
                if (at == Units::npos) break;
                from = at + replacement.size();
            }
            key = std::move(kept);
        }
        // An empty key would match without consuming anything, and the loop below would never end.
        if (key.empty()) continue;
        // A replacement sharing a letter with the word would match again forever: such a
        // word is masked once per call.
        const bool repeat = !SharesLetter(replacement, key);
        long first = 0, last = 0;
        while (Match(content, key, filter_deep, first, last)) {
            if (check_only) return true;
            Units mask;
            // One replacement for each unit of the span, strangers included: "a-b" becomes "***".
            // A character outside the basic plane counts as two units.
            for (long i = first; i <= last; ++i) mask += replacement;
            content.replace(static_cast<size_t>(first), static_cast<size_t>(last - first + 1),
                            mask);
            found = true;
            // When repeating, the mask holds none of the word's letters, so each round leaves
            // fewer of them in the text and the loop ends.
            if (!repeat) break;
        }
    }
    result_str = ToUtf8(content);
    return found;
}

}  // namespace client
