// Why the player's data cannot reach its file right now. Each of these passes (space is freed,
// a permission is mended, another copy of the game quits), so the file is kept where it is
// and the store tries it again at the next save moment.
#pragma once

namespace platform {

enum class SaveProblem { None, DiskFull, NoPermission, IoError, Locked };

// For log lines.
constexpr const char* SaveProblemName(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None:
            return "none";
        case SaveProblem::DiskFull:
            return "the disk is full";
        case SaveProblem::NoPermission:
            return "no permission";
        case SaveProblem::IoError:
            return "an I/O error";
        case SaveProblem::Locked:
            return "locked by another program";
    }
    return "unknown";
}

}  // namespace platform
