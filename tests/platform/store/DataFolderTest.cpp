/*
 * Checks which folder is picked for the player's data, that it exists afterwards, and that no
 * folder is returned when none can be made. Environment replaces XDG_DATA_HOME and HOME for one
 * scope, and ResolveDataFolder is called while it lives. These variables belong to the whole
 * process, so the cases must not run side by side in threads.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

// Sets the variables for one case and puts the old ones back afterwards.
class Environment {
  public:
    // A null argument unsets the variable, while "" sets it to empty; the cases below rely on the
    // difference.
    Environment(const char* xdg, const char* home) {
        Keep("XDG_DATA_HOME", xdg);
        Keep("HOME", home);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    void Keep(const char* name, const char* value) {
        const char* old = getenv(name);
        // The old value is copied before setenv or unsetenv runs, since either may invalidate the
        // pointer from getenv. An unset variable is kept as nullopt, so the destructor unsets it
        // again instead of leaving it empty.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataFolder, FollowsTheOverrideThenXdgThenHome) {
    TempFolder root;
    const std::string xdg = (root.Path() / "xdg").string();
    const std::string home = (root.Path() / "home").string();
    // Neither of the two levels exists yet, so the parent has to be made as well.
    const std::string chosen = (root.Path() / "chosen" / "deeper").string();
    struct Case {
        const char* xdg;
        const char* home;
        std::string overrideFolder;
        std::filesystem::path expected;
    };
    // The override is expected exactly as given, whereas the other bases get the application name:
    // xdg becomes xdg/nonogram, and home becomes home/.local/share/nonogram.
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), chosen, chosen},
        {xdg.c_str(), home.c_str(), "", std::filesystem::path(xdg) / "nonogram"},
        {nullptr, home.c_str(), "", std::filesystem::path(home) / ".local/share/nonogram"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/xdg", home.c_str(), "", std::filesystem::path(home) / ".local/share/nonogram"},
        {"", home.c_str(), "", std::filesystem::path(home) / ".local/share/nonogram"},
    };
    for (const Case& c : cases) {
        // Ends with each pass, so the next case starts from the real environment and not from this
        // one's values.
        Environment environment(c.xdg, c.home);
        const auto folder = ResolveDataFolder("nonogram", c.overrideFolder, [](auto&) {});
        ASSERT_TRUE(folder.has_value());
        EXPECT_EQ(std::filesystem::path(*folder), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(*folder));
    }
}

TEST(DataFolder, NoneWhenTheFolderCannotBeMade) {
    TempFolder root;
    // A regular file cannot have a folder below it, which makes creation fail even for root, whom
    // permissions would not stop.
    testing::WriteWholeFile(root.Path() / "file", "x");
    std::vector<std::string> lines;
    const auto folder = ResolveDataFolder("nonogram", (root.Path() / "file" / "below").string(),
                                          [&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(folder.has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot create the data folder"), std::string::npos) << lines[0];

    // A file where the folder should be is named as such, not as a failure to create it.
    lines.clear();
    EXPECT_FALSE(ResolveDataFolder("nonogram", (root.Path() / "file").string(),
                                   [&](const std::string& line) { lines.push_back(line); })
                     .has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is a file, not a folder"), std::string::npos) << lines[0];

    // With no override and neither variable set there is no base for a path, and the answer is no
    // folder.
    Environment environment(nullptr, nullptr);
    EXPECT_FALSE(ResolveDataFolder("nonogram", "", [](auto&) {}).has_value());
}

}  // namespace
}  // namespace platform
