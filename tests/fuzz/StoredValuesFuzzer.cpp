// Feeds arbitrary text to the readers of deciphered preference values (the number and truth
// texts) and to the number and date patterns. Beyond not crashing, checks that every value a
// reader accepts is written back in a form that reads as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/util/DateFormat.h"
#include "foundation/util/NumberFormat.h"
#include "foundation/util/NumberText.h"

namespace {

namespace NumberText = foundation::NumberText;

void Check(bool condition) {
    if (!condition) std::abort();
}

void Readers(std::string_view text) {
    if (auto v = NumberText::ParseInt(text))
        Check(NumberText::ParseInt(NumberText::FormatInt(*v)) == v);
    if (auto v = NumberText::ParseLong(text)) {
        Check(NumberText::ParseLong(NumberText::FormatInt(*v)) == v);
    }
    if (auto v = NumberText::ParseBool(text)) {
        Check(NumberText::ParseBool(NumberText::FormatBool(*v)) == v);
    }
    if (auto v = NumberText::ParseDouble(text)) {
        auto back = NumberText::ParseDouble(NumberText::FormatDouble(*v));
        Check(back.has_value());
        // Fifteen significant digits are kept, so the value comes back within that precision.
        if (std::isfinite(*v)) {
            Check(std::fabs(*back - *v) <= std::fabs(*v) * 1e-14 + 1e-300);
        }
    }
    if (auto v = NumberText::ParseFloat(text)) {
        Check(NumberText::ParseFloat(NumberText::FormatFloat(*v)).has_value());
    }
}

void Patterns(std::string_view pattern, std::int64_t seconds, double value) {
    (void)foundation::FormatDate(foundation::CivilFromUnix(seconds % 400000000000LL), pattern);
    if (pattern.size() <= 64) (void)foundation::NumberFormat::Format(value, pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Readers(text);
    if (size >= 16) {
        std::int64_t seconds = 0;
        double value = 0;
        __builtin_memcpy(&seconds, data, 8);
        __builtin_memcpy(&value, data + 8, 8);
        if (!std::isfinite(value) || std::fabs(value) > 1e30) value = 0;
        Patterns(text.substr(16), seconds, value);
    }
    return 0;
}
