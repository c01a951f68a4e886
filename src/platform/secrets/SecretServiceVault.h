// The desktop's secret store (the Secret Service over the D-Bus session: GNOME Keyring,
// KWallet, KeePassXC, ...), reached through libsecret, which is opened at run time on first
// need: it brings GLib and GIO along, and most runs never touch a secret.
#pragma once

#include <memory>
#include <string>

#include "platform/LogSink.h"
#include "platform/secrets/SecretVault.h"

namespace platform {

inline constexpr std::string_view kSecretServiceKind = "secret-service";

// Items are told apart by application, data folder and name, so two installations (or two
// data folders of one) never read each other's secrets. Null (logged) when there is no D-Bus
// session, no libsecret, or no Secret Service answering in it; libsecret is not even opened
// without a session, so nothing tries to start a bus.
std::unique_ptr<SecretVault> OpenSecretServiceVault(const std::string& applicationId,
                                                    const std::string& dataFolder,
                                                    const LogSink& log = {});

}  // namespace platform
