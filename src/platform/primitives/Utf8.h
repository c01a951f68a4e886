// UTF-8 checks for text that comes from outside (decrypted values, replies, typed input).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view text);

// The text with each ill-formed sequence replaced by U+FFFD, one per maximal ill-formed
// subpart (the Unicode recommendation, which .NET and web browsers follow too).
std::string ToValidUtf8(std::string_view bytes);

// Code points in the text (ill-formed subparts count one each, as their replacement would).
size_t CodePointCount(std::string_view text);

// UTF-16 code units the text takes: what a length limit counted in "characters" of a
// UTF-16 string sees (a character outside the BMP, such as most emoji, counts two).
size_t Utf16Length(std::string_view text);

}  // namespace platform
