// Secrets sealed (AES-256-GCM) under a random key made for this installation, kept in a file
// only the player may read (mode 0600) in the data folder. The sealed text goes into the
// preference entry; without the key file it cannot be opened.
#pragma once

#include <optional>
#include <string>

#include "platform/LogSink.h"
#include "platform/crypto/Bytes.h"
#include "platform/secrets/SecretVault.h"

namespace platform {

class InstallationKeyVault final : public SecretVault {
  public:
    static constexpr std::string_view kKind = "installation-key";
    static constexpr const char* kFileName = "secret.key";

    // `folder` empty: the key is made in memory and lives as long as the vault.
    InstallationKeyVault(std::string folder, LogSink log);

    std::string_view Kind() const override { return kKind; }
    std::optional<std::string> Seal(const std::string& name, const std::string& secret) override;
    std::optional<std::string> Unseal(const std::string& name, const std::string& sealed) override;
    void Forget(const std::string&) override {}  // the secret lives in the entry itself

  private:
    // The key, read from the file (or made when `create` and there is none); none (logged)
    // when it cannot be had.
    std::optional<crypto::Bytes> Key(bool create);
    std::optional<crypto::Bytes> CreateKeyFile();

    std::string folder_;
    LogSink log_;
    std::optional<crypto::Bytes> key_;
};

}  // namespace platform
