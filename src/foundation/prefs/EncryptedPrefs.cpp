/*
 * Keeps typed values in the settings store as encrypted text under digested keys. The typed
 * setters format to text and go through SetString, which checks, encrypts and writes; the typed
 * getters go through GetString, which fetches, bounds, decrypts and checks again before the text
 * is parsed. The key pair comes from AESUtil's default calls and the store from PrefsAccess.
 * Refused or undecipherable values are logged by digest and never overwrite or remove an entry.
 */
#include "foundation/prefs/EncryptedPrefs.h"

#include <stdexcept>

#include "foundation/core/Log.h"
#include "foundation/prefs/AESKey.h"
#include "foundation/prefs/AESUtil.h"
#include "foundation/prefs/PrefsAccess.h"
#include "foundation/util/NumberText.h"
#include "platform/primitives/Utf8.h"
#include "platform/store/SettingsStore.h"

namespace foundation {

namespace {

// The Base64 text of the largest value: its ciphertext is whole 16-byte blocks, and Base64
// writes four characters for every three bytes begun.
constexpr size_t kMaxStoredChars = (EncryptedPrefs::kMaxValueBytes + 15) / 16 * 16 / 3 * 4 + 4;

// Why a value text is refused, or none.
std::optional<std::string> Refusal(std::string_view value) {
    // The size is counted in bytes, not characters, and is tested before the UTF-8 scan. SetString
    // and GetString share this test, so both sides hold a value to the same bound.
    if (value.size() > EncryptedPrefs::kMaxValueBytes) {
        return std::to_string(value.size()) + " bytes, over the bound of " +
               std::to_string(EncryptedPrefs::kMaxValueBytes);
    }
    if (!platform::IsValidUtf8(value)) return std::string("not UTF-8 text");
    return std::nullopt;
}

}  // namespace

std::string EncryptedPrefs::StorageKey(std::string_view key) {
    return MD5Util::GetMD5(key);
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    std::string storageKey = StorageKey(key);
    if (auto why = Refusal(value)) {
        Log("EncryptedPrefs: not storing " + storageKey + ": the value is " + *why +
            "; the earlier entry is kept");
        return;
    }
    std::string stored;
    try {
        stored = AESUtil::DefaultEncrypt(value);
    } catch (const AesError& e) {
        // Without usable key material nothing can be stored hidden, and storing it in the
        // clear would defeat the store; the earlier entry stays as it is.
        Log("EncryptedPrefs: cannot store " + storageKey + ": " + e.what());
        return;
    }
    // A write the store refuses throws, unlike the refusals above, which log and return normally.
    if (!PrefsAccess::Settings().SetString(storageKey, stored)) {
        throw std::runtime_error("Could not store preference value");
    }
}

std::optional<std::string> EncryptedPrefs::GetString(std::string_view key) {
    std::string storageKey = StorageKey(key);
    std::string stored = PrefsAccess::Settings().GetString(storageKey);
    // Empty stored text counts as no entry and is not logged as damage.
    if (stored.empty()) return std::nullopt;
    auto refuse = [&storageKey](const std::string& why) {
        Log("EncryptedPrefs: stored value of " + storageKey + " is " + why +
            "; the default is used and the entry is kept");
        return std::nullopt;
    };
    // For the largest value, 1,048,576 bytes are already whole blocks; 1,048,576 / 3 = 349,525,
    // times 4 plus 4 gives 1,398,104 characters. Longer text is refused before it is decoded.
    if (stored.size() > kMaxStoredChars) {
        return refuse(std::to_string(stored.size()) +
                      " characters, more than a value within the bound of " +
                      std::to_string(kMaxValueBytes) + " bytes takes");
    }
    std::string value;
    try {
        value = AESUtil::DefaultDecrypt(stored);
    } catch (const AesError& e) {
        return refuse(std::string("unreadable (") + e.what() + ")");
    }
    // CBC has no integrity check, so a wrong key can decrypt without an error and yield arbitrary
    // bytes. The UTF-8 test is what turns most such results into a refusal.
    if (auto why = Refusal(value)) return refuse(*why + " after decryption");
    return value;
}

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view opt) {
    auto value = GetString(key);
    return value ? *value : std::string(opt);
}

void EncryptedPrefs::SetInt(std::string_view key, std::int32_t value) {
    SetString(key, NumberText::FormatInt(value));
}
void EncryptedPrefs::SetLong(std::string_view key, std::int64_t value) {
    // The stored text carries no kind, and SetInt uses the same formatter, so the getter alone
    // decides how an entry is parsed.
    SetString(key, NumberText::FormatInt(value));
}
void EncryptedPrefs::SetFloat(std::string_view key, float value) {
    SetString(key, NumberText::FormatFloat(value));
}
void EncryptedPrefs::SetDouble(std::string_view key, double value) {
    SetString(key, NumberText::FormatDouble(value));
}
void EncryptedPrefs::SetBool(std::string_view key, bool value) {
    SetString(key, NumberText::FormatBool(value));
}

namespace {
// A missing or refused entry and a text that fails to parse both give `opt`, so a caller cannot
// tell them apart. The parser returns an optional, which keeps a parsed 0 or false distinct from a
// failure.
template <typename T, typename Parse>
T GetParsed(std::string_view key, T opt, Parse parse) {
    auto text = EncryptedPrefs::GetString(key);
    if (!text) return opt;
    return parse(*text).value_or(opt);
}
}  // namespace

std::int32_t EncryptedPrefs::GetInt(std::string_view key, std::int32_t opt) {
    return GetParsed(key, opt, NumberText::ParseInt);
}
std::int64_t EncryptedPrefs::GetLong(std::string_view key, std::int64_t opt) {
    return GetParsed(key, opt, NumberText::ParseLong);
}
float EncryptedPrefs::GetFloat(std::string_view key, float opt) {
    return GetParsed(key, opt, NumberText::ParseFloat);
}
double EncryptedPrefs::GetDouble(std::string_view key, double opt) {
    return GetParsed(key, opt, NumberText::ParseDouble);
}
bool EncryptedPrefs::GetBool(std::string_view key, bool opt) {
    return GetParsed(key, opt, NumberText::ParseBool);
}

bool EncryptedPrefs::hasKey(std::string_view key) {
    // Only the presence of the digest is asked; nothing is decrypted. The answer can therefore be
    // true for an entry whose value GetString refuses.
    return PrefsAccess::Settings().HasKey(StorageKey(key));
}

}  // namespace foundation
