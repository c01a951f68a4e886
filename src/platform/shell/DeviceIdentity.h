// Identifiers the desktop shell hands out: a random UUID, and the machine's own identifier
// for a shell that has none to give.
#pragma once

#include <string>

namespace platform::shell {

// A version-4 UUID in its usual text form.
std::string NewUuid();

// A stable identifier of this machine in UUID form (from the system's machine id), or a new
// random UUID when the system has none.
std::string PlatformDeviceIdentifier();

// The UUID kept in `file`; made and written there the first time. A file that holds no
// UUID is replaced (with a log line through `log` when given).
std::string KeptUuid(const std::string& file);

}  // namespace platform::shell
