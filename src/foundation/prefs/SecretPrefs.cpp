#include "foundation/prefs/SecretPrefs.h"

#include <optional>
#include <stdexcept>

#include "foundation/core/Log.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/PrefsAccess.h"
#include "json/JToken.h"
#include "platform/secrets/SecretVault.h"

namespace foundation {

namespace {

struct Pointer {
    std::string vault;
    std::string sealed;
};

std::string PointerText(std::string_view vault, std::string_view sealed) {
    return json::JObject{{"vault", vault}, {"sealed", sealed}}.ToString();
}

// Only the exact text a pointer is written as counts as one, so a secret stored the old way
// that happens to look like JSON is still taken for the secret it is.
std::optional<Pointer> ParsePointer(const std::string& text) {
    if (text.empty() || text.front() != '{') return std::nullopt;
    const json::JObject object = json::JObject::OptParse(text);
    auto vault = object["vault"].GetString();
    auto sealed = object["sealed"].GetString();
    if (!vault || !sealed || PointerText(*vault, *sealed) != text) return std::nullopt;
    return Pointer{*vault, *sealed};
}

// Seals into the first vault that takes the secret, preferred first, points the entry at it
// and drops what the other vaults still hold. False when no vault took it.
bool Store(std::string_view key, const std::string& value) {
    const platform::SecretVaults& vaults = PrefsAccess::Secrets();
    const std::string name(key);
    for (const auto& vault : vaults.All()) {
        auto sealed = vault->Seal(name, value);
        if (!sealed) continue;
        EncryptedPrefs::SetString(key, PointerText(vault->Kind(), *sealed));
        for (const auto& other : vaults.All()) {
            if (other != vault) other->Forget(name);
        }
        return true;
    }
    return false;
}

// A read that found the secret somewhere other than where it belongs moves it; the read
// itself succeeds whatever happens to the move.
void MoveIntoPreferredVault(std::string_view key, const std::string& value) {
    const std::string digest = EncryptedPrefs::StorageKey(key);
    try {
        if (Store(key, value)) {
            Log("SecretPrefs: the secret of " + digest + " now lives in " +
                std::string(PrefsAccess::Secrets().Preferred().Kind()));
            return;
        }
        Log("SecretPrefs: no vault took the secret of " + digest + "; it stays where it is");
    } catch (const std::runtime_error& e) {
        Log("SecretPrefs: cannot move the secret of " + digest + " (" + e.what() +
            "); it stays where it is");
    }
}

}  // namespace

std::string SecretPrefs::GetString(std::string_view key, std::string_view opt) {
    auto text = EncryptedPrefs::GetString(key);
    if (!text) return std::string(opt);
    auto pointer = ParsePointer(*text);
    if (!pointer) {
        // Stored before secrets had vaults, and so readable with the game's own key.
        MoveIntoPreferredVault(key, *text);
        return *text;
    }
    const std::string digest = EncryptedPrefs::StorageKey(key);
    const platform::SecretVaults& vaults = PrefsAccess::Secrets();
    platform::SecretVault* vault = vaults.Find(pointer->vault);
    if (vault == nullptr) {
        Log("SecretPrefs: the secret of " + digest + " lives in " + pointer->vault +
            ", which this run cannot reach; the default is used and the entry is kept");
        return std::string(opt);
    }
    auto secret = vault->Unseal(std::string(key), pointer->sealed);
    if (!secret) {
        Log("SecretPrefs: the secret of " + digest + " cannot be had from " + pointer->vault +
            "; the default is used and the entry is kept");
        return std::string(opt);
    }
    if (vault != &vaults.Preferred()) MoveIntoPreferredVault(key, *secret);
    return secret->empty() ? std::string(opt) : *secret;
}

void SecretPrefs::SetString(std::string_view key, std::string_view value) {
    const std::string digest = EncryptedPrefs::StorageKey(key);
    const platform::SecretVaults& vaults = PrefsAccess::Secrets();
    if (value.empty()) {
        auto text = EncryptedPrefs::GetString(key);
        auto pointer = text ? ParsePointer(*text) : std::nullopt;
        if (pointer && vaults.Find(pointer->vault) == nullptr) {
            Log("SecretPrefs: keeping the secret of " + digest + " in " + pointer->vault +
                ", which this run cannot reach, instead of clearing it");
            return;
        }
        for (const auto& vault : vaults.All()) vault->Forget(std::string(key));
        EncryptedPrefs::SetString(key, "");
        return;
    }
    if (!Store(key, std::string(value))) {
        Log("SecretPrefs: no vault took the secret of " + digest + "; the earlier entry is kept");
    }
}

}  // namespace foundation
