#include "AssetsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder of the running binary, through the link the kernel keeps to it (so a symbolic
// link to the binary on PATH still leads to the real install tree).
fs::path BinaryFolder() {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : binary.parent_path();
}

}  // namespace

std::string DefaultAssetsDir() {
    if (const char* fromEnvironment = std::getenv("NONOGRAM_ASSETS");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    if (const fs::path folder = BinaryFolder(); !folder.empty()) {
        std::error_code error;
        const fs::path installed = (folder / NONOGRAM_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_directory(installed, error)) return installed.string();
    }
    return NONOGRAM_ASSETS_DIR;
}
