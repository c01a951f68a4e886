/*
 * Writes each message to stderr as one prefixed line.
 */
#include "platform/render/RenderLog.h"

#include <cstdio>

namespace platform {

void LogRender(const std::string& line) {
    std::fprintf(stderr, "render: %s\n", line.c_str());
}

}  // namespace platform
