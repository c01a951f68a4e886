// Every character of the text tables must be in the shipped fonts: a text added without
// rerunning the subset tool would show as empty boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/render/GlyphCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichText.h"

using namespace platform;

// Gathers the distinct non-ASCII code points of the .json files under the language folders, then
// asks the glyph cache for each of them in the regular and the bold face. The JSON is not parsed:
// its raw bytes are decoded, so keys count as well as texts.
TEST(FontCoverage, ShippedFontsHaveEveryCharacterOfTheTextTables) {
    namespace fs = std::filesystem;
    std::set<char32_t> used;
    for (const char* language : {"en", "zh", "zht"}) {
        fs::path folder = fs::path(NONOGRAM_TEST_ASSETS) / language;
        // Iterating a folder that does not exist would throw, so an absent language is passed
        // over.
        if (!fs::exists(folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string bytes = text.str();
            // There is no increment here: DecodeUtf8 moves pos past the character it read, and the
            // loop ends only because of that.
            for (size_t pos = 0; pos < bytes.size();) {
                char32_t c = DecodeUtf8(bytes, pos);
                if (c >= 0x80 &&
                    c != 0xFEFF) {  // ASCII is always in; a byte-order mark is not text
                    used.insert(c);
                }
            }
        }
    }
    auto renderer = CreateHeadlessRenderer(108, 192);
    GlyphCache fonts(*renderer, NONOGRAM_TEST_ASSETS);
    for (bool bold : {false, true}) {
        int face = fonts.FaceIndex("Fonts/NotoSansCJK-Regular", bold);
        ASSERT_GE(face, 0);
        std::string missing;
        for (char32_t c : used) {
            if (!fonts.Provides(face, c)) {
                // Even eight hex digits fit: "U+", the digits, the space and the terminator take
                // 12 of the 16 bytes.
                char name[16];
                std::snprintf(name, sizeof name, "U+%04X ", static_cast<unsigned>(c));
                // Collected rather than reported one by one, so a single failure names all the
                // gaps of a face.
                missing += name;
            }
        }
        EXPECT_EQ(missing, "")
            << (bold ? "Bold" : "Regular")
            << " lacks these; rerun /usr/bin/python3 tools/fontsubset/fontsubset.py";
    }
}
