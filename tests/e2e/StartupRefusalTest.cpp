// A run that cannot start properly says why and exits non-zero instead of showing a blank
// window: unusable assets name the file (and where a JSON file breaks), and a run with no
// place for the player's progress is refused before anything is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunResult;

// Starts the nonogram program with damaged assets or unusual data folders and judges it from
// outside, by its exit code, its output and the files it leaves. DamagedAssets builds a folder
// that differs from the shipped one at a single path, and the first test hands that folder over
// with --assets. The data folder tests pass a short script as well, whose screenshot or dump shows
// whether the run got as far as obeying it.
class StartupRefusal : public e2e::ProgramRun {
  protected:
    // A copy of the shipped assets at <temp>/assets made of links, except along the way to
    // `file`: that one is written with `content`, or left out when there is none.
    std::string DamagedAssets(const fs::path& file, const std::optional<std::string>& content) {
        const fs::path root = Path("assets");
        // The cases of one test share this folder, and create_symlink fails on a name that exists.
        // remove_all deletes the links, not the shipped files they point to.
        fs::remove_all(root);
        fs::path source = NONOGRAM_TEST_ASSETS;
        fs::path copy = root;
        fs::create_directories(copy);
        for (auto step = file.begin(); step != file.end(); ++step) {
            for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
                if (entry.path().filename() != *step) {
                    fs::create_symlink(entry.path(), copy / entry.path().filename());
                }
            }
            source /= *step;
            copy /= *step;
            // Folders on the way must be real: through a linked one, the new links and the write
            // below would land in the shipped assets.
            if (std::next(step) != file.end()) fs::create_directory(copy);
        }
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the program starts.
        if (content) std::ofstream(copy, std::ios::binary) << *content;
        return root.string();
    }
};

TEST_F(StartupRefusal, UnusableAssetsEndTheRunNamingTheFile) {
    // Positions in the expected texts are line:column, counted from 1. In the cut-short main-menu
    // template, the second line has 14 characters up to and including the bracket, so the stray
    // brace is at 2:15. Editing a content string can move its position.
    const struct {
        const char* what;
        const char* file;
        std::optional<std::string> content;
        const char* arguments;
        const char* named;  // in the refusal line
    } cases[] = {
        // The copy itself starts: every refusal below comes from its one damaged file.
        {"an intact copy", "NoSuchFile.txt", std::nullopt, "", nullptr},
        {"a main-menu template cut short", "UI/MainBoard.json",
         "{\"name\": \"MainBoard\",\n \"children\": [}", "",
         "UI/MainBoard.json:2:15: Invalid token"},
        {"a main-menu template gone", "UI/MainBoard.json", std::nullopt, "",
         "asset not found: UI/MainBoard (looked in "},
        {"no UI folder", "UI", std::nullopt, "", "asset not found: UI/MainBoard"},
        {"a menu scene that is no node", "Menu.json", "[1, 2]", "",
         "Menu.json holds no node object"},
        {"the test panel broken", "UI/TestBoard.json", "{\"name\": 'x}", "--test-board",
         "UI/TestBoard.json:1:10: Input doesn't evaluate to proper JSON text"},
        {"an included template gone", "UI/Probe.json",
         R"({"name": "Probe", "children": [{"template": "UI/Gone"}]})", "--screen UI/Probe",
         "asset not found: UI/Gone"},
        {"a font that is no font", "Fonts/NotoSansCJK-Regular.otf", "not a font", "",
         "Fonts/NotoSansCJK-Regular.otf cannot be read as a font"},
        {"the font gone", "Fonts/NotoSansCJK-Regular.otf", std::nullopt, "",
         "asset not found: Fonts/NotoSansCJK-Regular"},
        {"a text table broken", "en/UIPrefabText.json", "{\"a\": \"b\",\n\"c\" 1}", "",
         "en/UIPrefabText.json:2:5: Invalid token 'Number'"},
        {"a text table gone", "en/TarnText.json", std::nullopt, "", "asset not found: en/TarnText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string assets = DamagedAssets(c.file, c.content);
        const RunResult run =
            Nonogram("--assets " + assets + " --exit-after-frames 3 " + c.arguments);
        // A null name marks the case that must start; the frame limit then ends the run.
        if (c.named == nullptr) {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(run.output.find("cannot start"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const size_t refusal = run.output.find("nonogram: cannot start: ");
        ASSERT_NE(refusal, std::string::npos) << run.output;
        // The search begins at the refusal, so an earlier output line naming the file does not
        // count.
        EXPECT_NE(run.output.find(c.named, refusal), std::string::npos) << run.output;
    }
}

TEST_F(StartupRefusal, AMissingAssetsFolderIsNamed) {
    const RunResult run = Nonogram("--assets " + Path("nowhere") + " --exit-after-frames 3");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("cannot start: the assets folder " + Path("nowhere") + " does not exist"),
        std::string::npos)
        << run.output;
}

TEST_F(StartupRefusal, NoPlaceForTheProgressIsRefusedBeforeAnythingIsPlayed) {
    std::ofstream(Path("a-file")) << "x";
    // The third path lies below a regular file, so no folder can be created there.
    const struct {
        std::string dataDir;
        int exitCode;
        const char* said;
    } cases[] = {
        // Empty must not mean the player's own folder.
        {"''", 2, "--data-dir needs a folder, not an empty name"},
        {Path("a-file"), 1, "is a file, not a folder"},
        {Path("a-file") + "/below", 1, "cannot create the data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataDir);
        const RunResult run = Nonogram("--screen UI/WidgetGallery --data-dir " + c.dataDir,
                                       "screenshot " + Path("shot.png") + "\n");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // The script asks for this screenshot, so its absence shows that the run stopped before
        // obeying it.
        EXPECT_FALSE(fs::exists(Path("shot.png")));
    }
    EXPECT_FALSE(fs::exists(Path("xdg")));
}

TEST_F(StartupRefusal, InMemoryStoreKeepsNothingOnDisk) {
    const RunResult run = Nonogram("--screen UI/WidgetGallery --data-dir :memory:",
                                   "dump " + Path("dump.json") + "\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The dump proves that the run really played; without it, the missing folders below would
    // prove nothing.
    EXPECT_TRUE(fs::exists(Path("dump.json")));
    // A folder called :memory: would mean the value had been taken as a path.
    for (const char* folder : {"data", "xdg", ":memory:"}) {
        EXPECT_FALSE(fs::exists(Path(folder))) << folder;
    }
    EXPECT_NE(Nonogram("--help").output.find("--data-dir :memory:"), std::string::npos);
}

}  // namespace
