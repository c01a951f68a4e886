// Diagnostics of the render part: plain lines on stderr, prefixed with the part's name.
#pragma once

#include <string>

namespace platform {

void LogRender(const std::string& line);

}  // namespace platform
