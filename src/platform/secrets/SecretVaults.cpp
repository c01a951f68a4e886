/*
 * Builds the ordered list of vaults for an installation and finds one by its kind. The order
 * carries meaning: the front vault is the preferred one, so the Secret Service goes in before the
 * installation key.
 */
#include <stdexcept>
#include <utility>

#include "platform/secrets/InstallationKeyVault.h"
#include "platform/secrets/SecretServiceVault.h"
#include "platform/secrets/SecretVault.h"

namespace platform {

SecretVaults::SecretVaults(std::vector<std::unique_ptr<SecretVault>> vaults)
    : vaults_(std::move(vaults)) {
    // Preferred reads the front without a check and relies on this.
    if (vaults_.empty()) throw std::logic_error("a set of secret vaults needs at least one");
}

SecretVault* SecretVaults::Find(std::string_view kind) const {
    for (const auto& vault : vaults_) {
        if (vault->Kind() == kind) return vault.get();
    }
    return nullptr;
}

std::unique_ptr<SecretVaults> OpenInstallationVaults(const std::string& applicationId,
                                                     const std::string& dataFolder,
                                                     const LogSink& log) {
    std::vector<std::unique_ptr<SecretVault>> vaults;
    if (!dataFolder.empty()) {
        if (auto service = OpenSecretServiceVault(applicationId, dataFolder, log)) {
            vaults.push_back(std::move(service));
        }
    }
    // Added unconditionally, so the list is never empty; without a data folder this is the only
    // vault.
    vaults.push_back(std::make_unique<InstallationKeyVault>(dataFolder, log));
    return std::make_unique<SecretVaults>(std::move(vaults));
}

}  // namespace platform
