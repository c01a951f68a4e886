// Secrets among the stored values (the account password). The preference store's key ships
// with every copy of the game, so a secret kept there the ordinary way is open to anyone who
// holds the data folder. The entry under the caller's key (same digest, same encryption as
// every other entry) holds only a pointer instead: which vault keeps the secret and what that
// vault needs to give it back (platform/secrets/SecretVault.h).
//
// An entry stored the old way (the secret itself) still reads as it is, and is moved into a
// vault on that read, so an upgrade loses nothing. A secret whose vault cannot be reached in
// this run (the desktop's secret store is not running) reads as the default and its entry
// stays as it is for a later run.
#pragma once

#include <string>
#include <string_view>

namespace foundation {

struct SecretPrefs {
    // `opt` when there is no entry, the secret is empty, or its vault cannot give it now.
    static std::string GetString(std::string_view key, std::string_view opt);
    // Into the preferred vault, or the next one that takes it; when none does (logged) the
    // earlier entry stays. The empty text clears the secret, except one this run cannot
    // reach: not being able to read it is no reason to throw it away. Raises like
    // EncryptedPrefs::SetString when the store refuses the write.
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace foundation
