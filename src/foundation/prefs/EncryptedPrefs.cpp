#include "foundation/prefs/EncryptedPrefs.h"

#include <stdexcept>

#include "foundation/core/Log.h"
#include "foundation/prefs/AESKey.h"
#include "foundation/prefs/AESUtil.h"
#include "foundation/prefs/PrefsAccess.h"
#include "foundation/util/NumberText.h"
#include "platform/store/SettingsStore.h"

namespace foundation {

std::string EncryptedPrefs::StorageKey(std::string_view key) {
    return MD5Util::GetMD5(key);
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    std::string storageKey = StorageKey(key);
    std::string stored;
    try {
        stored = AESUtil::DefaultEncrypt(value);
    } catch (const AesError& e) {
        // Without usable key material nothing can be stored hidden, and storing it in the
        // clear would defeat the store; the earlier entry stays as it is.
        Log("EncryptedPrefs: cannot store " + storageKey + ": " + e.what());
        return;
    }
    if (!PrefsAccess::Settings().SetString(storageKey, stored)) {
        throw std::runtime_error("Could not store preference value");
    }
}

std::optional<std::string> EncryptedPrefs::GetString(std::string_view key) {
    std::string storageKey = StorageKey(key);
    std::string stored = PrefsAccess::Settings().GetString(storageKey);
    if (stored.empty()) return std::nullopt;
    try {
        return AESUtil::DefaultDecrypt(stored);
    } catch (const AesError& e) {
        Log("EncryptedPrefs: stored value of " + storageKey + " is unreadable (" + e.what() +
            "); the default is used and the entry is kept");
        return std::nullopt;
    }
}

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view opt) {
    auto value = GetString(key);
    return value ? *value : std::string(opt);
}

void EncryptedPrefs::SetInt(std::string_view key, std::int32_t value) {
    SetString(key, NumberText::FormatInt(value));
}
void EncryptedPrefs::SetLong(std::string_view key, std::int64_t value) {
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
    return PrefsAccess::Settings().HasKey(StorageKey(key));
}

}  // namespace foundation
