// A throw-away assets/ folder for loader tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

class TempAssets {
  public:
    TempAssets() {
        // mkdtemp overwrites the X's in place, so it needs a writable buffer; root_ copies the
        // result before that buffer goes.
        std::string pattern = (std::filesystem::temp_directory_path() / "assets-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~TempAssets() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void Write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so a loader can read the file
        // at once.
        std::ofstream(file, std::ios::binary) << content;
    }
    const std::string& Root() const { return root_; }

  private:
    std::string root_;
};

}  // namespace platform::testing
