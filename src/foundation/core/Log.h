// Diagnostics of the foundation go to the engine's log as plain lines.
#pragma once

#include <string_view>

#include "platform/engine/Log.h"

namespace foundation {

inline void Log(std::string_view line) {
    platform::Log(line);
}

}  // namespace foundation
