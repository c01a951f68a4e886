// The program itself, run headless as a reviewer or CI runs it: a temporary folder of the
// test's own for its data, its scripts and its outputs, the device language English, and the
// player's real data folder out of reach (XDG_DATA_HOME points into the temporary folder).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CommandRun.h"

namespace e2e {

using RunResult = testsupport::CommandRun;

class ProgramRun : public ::testing::Test {
  protected:
    ProgramRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "e2e-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~ProgramRun() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string Path(const std::string& name) const {
        return (std::filesystem::path(dir_) / name).string();
    }

    // `--headless --data-dir <temp>/data`, the script when given, then `arguments` (a later
    // --data-dir wins over the first). Runs in the temporary folder.
    RunResult Nonogram(const std::string& arguments, const std::string& script = {}) {
        std::string command = "cd '" + dir_ + "' && LANGUAGE=en XDG_DATA_HOME='" + Path("xdg") +
                              "' " + NONOGRAM_BINARY + " --headless --data-dir " + Path("data");
        if (!script.empty()) {
            std::ofstream(Path("script.txt")) << script;
            command += " --script " + Path("script.txt");
        }
        return testsupport::RunCommand(command + " " + arguments);
    }

    std::string dir_;
};

}  // namespace e2e
