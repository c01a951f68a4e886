// Small values kept between runs, hidden on both sides: each entry of the stored settings is
// stored under the MD5 hex digest of the caller's key, and its value is the Base64 text of its
// AES-CBC (zero fill) encryption with the "AESKey" pair. Numbers use one text form with a dot
// (NumberText), so stored values read back the same whatever the device's language.
//
// A stored value that cannot be deciphered (not Base64, not whole blocks), that deciphers to
// something other than UTF-8 text (another key, a damaged file) or that is larger than
// kMaxValueBytes is logged with the key's digest and reads as the caller's default; the entry
// is left as it is. The size is judged on the stored text, before anything is decoded, so an
// oversized entry costs no more than fetching it. A value that could not be read back that way
// is not written either: the earlier entry stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

struct EncryptedPrefs {
    // The largest value text kept here. The largest legitimate values are the whole JSON
    // records (coins, skins, saving pot), a few kilobytes even with every skin owned; anything
    // near a megabyte is damage, not data.
    static constexpr size_t kMaxValueBytes = 1 << 20;

    // Raises std::runtime_error("Could not store preference value") when the store refuses
    // the write.
    static void SetString(std::string_view key, std::string_view value);
    // None when there is no entry or it holds the empty text.
    static std::optional<std::string> GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view opt);

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetBool(std::string_view key, bool value);

    // The parsed value, or `opt` when there is no entry or its text is not of that kind.
    static std::int32_t GetInt(std::string_view key, std::int32_t opt);
    static std::int64_t GetLong(std::string_view key, std::int64_t opt);
    static float GetFloat(std::string_view key, float opt);
    static double GetDouble(std::string_view key, double opt);
    static bool GetBool(std::string_view key, bool opt);

    static bool hasKey(std::string_view key);

    // The storage key of a caller's key (its MD5 hex digest).
    static std::string StorageKey(std::string_view key);
};

}  // namespace foundation
