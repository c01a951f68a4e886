// The player's data folder: where the database, the analytics log and other per-player files
// live. On a desktop it follows the XDG base-directory rule.
#pragma once

#include <optional>
#include <string>

#include "platform/LogSink.h"

namespace platform {

// `overrideFolder` (the app's --data-dir) when not empty, else $XDG_DATA_HOME/<gameName> when
// that variable holds an absolute path, else $HOME/.local/share/<gameName>. The folder is
// created when missing; none (with a log line) when there is no usable folder at all.
std::optional<std::string> ResolveDataFolder(const std::string& gameName,
                                             const std::string& overrideFolder,
                                             const LogSink& log = {});

}  // namespace platform
