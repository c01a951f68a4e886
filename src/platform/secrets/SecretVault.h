// Where the game keeps a secret (the account password) away from the preference store, whose
// key ships with every copy of the game: the desktop's secret store where one answers,
// otherwise sealed under a key made for this installation alone. The preference entry then
// holds only which vault keeps the secret and what that vault needs to give it back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LogSink.h"

namespace platform {

class SecretVault {
  public:
    virtual ~SecretVault() = default;

    // Names the vault in the preference entry that points at the secret.
    virtual std::string_view Kind() const = 0;
    // Puts `secret` away under `name`: what the preference entry keeps to find it again
    // (empty when the vault holds the secret itself), or none (logged) when it was refused.
    virtual std::optional<std::string> Seal(const std::string& name, const std::string& secret) = 0;
    // The secret back from what Seal returned; none (logged) when the vault cannot give it.
    virtual std::optional<std::string> Unseal(const std::string& name,
                                              const std::string& sealed) = 0;
    // Drops whatever the vault itself holds under `name`.
    virtual void Forget(const std::string& name) = 0;
};

// The vaults one installation can reach in this run, the preferred one first.
class SecretVaults {
  public:
    explicit SecretVaults(std::vector<std::unique_ptr<SecretVault>> vaults);

    const std::vector<std::unique_ptr<SecretVault>>& All() const { return vaults_; }
    SecretVault& Preferred() const { return *vaults_.front(); }
    // Null when no vault of that kind can be reached in this run.
    SecretVault* Find(std::string_view kind) const;

  private:
    std::vector<std::unique_ptr<SecretVault>> vaults_;
};

// The vaults of an installation keeping its data in `dataFolder`: the desktop's Secret Service
// when a D-Bus session offers one, then the installation key file in that folder. Without a
// folder (stores kept in memory) only a key held in memory, which lives as long as they do;
// the desktop's store is then left alone, so test runs never reach the player's keyring.
std::unique_ptr<SecretVaults> OpenInstallationVaults(const std::string& applicationId,
                                                     const std::string& dataFolder,
                                                     const LogSink& log = {});

}  // namespace platform
