// Every skin keeps the board readable: the clue text and the filled cells, in the colours the
// board layouts give them, stand out from every pixel of every skin's picture by at least
// WCAG's 4.5 : 1 for text. The colours are read from the layouts, so a darker skin or a paler
// ink both fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "json/JToken.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Palette.h"

namespace {

constexpr double kTextContrast = 4.5;

std::string AssetText(const std::string& path) {
    std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// WCAG's relative luminance of an sRGB colour, channels 0..1.
double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Ink {
    std::string what;  // where the layouts use it
    std::string role;
    double luminance;
};

// The colour roles of the components of type `type` on the nodes below `node` whose name is
// `name` (any name when empty), added to `roles`.
void CollectRoles(const json::JToken& node, const std::string& name, const std::string& type,
                  std::set<std::string>& roles) {
    if (name.empty() || node["name"].OptString("") == name) {
        const json::JToken components = node["components"];
        for (int i = 0; components.IsArray() && i < components.Count(); ++i) {
            if (components[i]["type"].OptString("") == type) {
                roles.insert(components[i]["colorRole"].OptString("(no role)"));
            }
        }
    }
    const json::JToken children = node["children"];
    for (int i = 0; children.IsArray() && i < children.Count(); ++i) {
        CollectRoles(children[i], name, type, roles);
    }
}

std::optional<json::JToken> Child(const json::JToken& node, const std::string& name) {
    const json::JToken children = node["children"];
    for (int i = 0; children.IsArray() && i < children.Count(); ++i) {
        if (children[i]["name"].OptString("") == name) return children[i];
    }
    return std::nullopt;
}

// The clue texts' and the filled cells' colours of every board layout.
std::vector<Ink> BoardInks() {
    std::vector<Ink> inks;
    for (int side : {5, 10, 15, 20}) {
        const std::string layout = "UI/BoardLayout" + std::to_string(side) + ".json";
        const json::JToken root = json::JToken::Parse(AssetText(layout));
        std::set<std::string> clueRoles;
        std::set<std::string> fillRoles;
        for (const char* panel : {"left", "top"}) {
            const std::optional<json::JToken> labels = Child(root, panel);
            EXPECT_TRUE(labels.has_value()) << layout << " has no clue panel " << panel;
            if (labels) CollectRoles(*labels, "", "Text", clueRoles);
        }
        CollectRoles(root, "Black", "Shape", fillRoles);
        EXPECT_FALSE(clueRoles.empty()) << layout << ": no clue text found";
        EXPECT_FALSE(fillRoles.empty()) << layout << ": no filled cell found";
        for (const auto& [roles, what] :
             {std::pair{&clueRoles, "clue text"}, {&fillRoles, "filled cell"}}) {
            for (const std::string& role : *roles) {
                const auto colour = platform::palette::ColorByRole(role);
                EXPECT_TRUE(colour.has_value()) << layout << ": " << what << " role " << role;
                if (!colour) continue;
                inks.push_back(
                    {layout + " " + what, role, Luminance(colour->r, colour->g, colour->b)});
            }
        }
    }
    return inks;
}

std::vector<int> CatalogueSkins() {
    std::vector<int> ids;
    const json::JToken catalogue = json::JToken::Parse(AssetText("SkinData.json"));
    for (int i = 0; i < catalogue.Count(); ++i) ids.push_back(catalogue[i]["Id"].AsInt());
    return ids;
}

TEST(SkinContrastTest, ClueTextAndFilledCellsReadOnEveryPixelOfEverySkin) {
    const std::vector<Ink> inks = BoardInks();
    ASSERT_FALSE(inks.empty());
    const std::vector<int> skins = CatalogueSkins();
    ASSERT_EQ(skins.size(), 10u) << "ten skins";
    for (int id : skins) {
        std::vector<std::uint32_t> texels;
        int width = 0;
        int height = 0;
        std::string error;
        const std::string file =
            std::string(NONOGRAM_TEST_ASSETS) + "/Skin/" + std::to_string(id) + ".png";
        ASSERT_TRUE(platform::raster::ReadPngPremultiplied(file, texels, width, height, error))
            << file << ": " << error;
        // Every distinct colour once: the pictures are soft, so that is a short list.
        std::set<std::uint32_t> colours(texels.begin(), texels.end());
        for (const Ink& ink : inks) {
            double worst = 1e9;
            std::uint32_t worstTexel = 0;
            for (std::uint32_t texel : colours) {
                ASSERT_EQ(texel >> 24, 0xFFu) << file << " is opaque";
                const double background =
                    Luminance(((texel >> 16) & 0xFF) / 255.0, ((texel >> 8) & 0xFF) / 255.0,
                              (texel & 0xFF) / 255.0);
                const double ratio = Contrast(ink.luminance, background);
                if (ratio < worst) {
                    worst = ratio;
                    worstTexel = texel;
                }
            }
            EXPECT_GE(worst, kTextContrast) << "skin " << id << ": " << ink.what << " (" << ink.role
                                            << ") on #" << std::hex << (worstTexel & 0xFFFFFF);
        }
    }
}

TEST(SkinContrastTest, TheMeasureAgreesWithWcagsOwnFigures) {
    // Black on white is 21 : 1, a colour on itself 1 : 1, and #767676 on white is the palest
    // grey that still passes at 4.5.
    EXPECT_NEAR(Contrast(Luminance(0, 0, 0), Luminance(1, 1, 1)), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Luminance(0.3, 0.5, 0.7), Luminance(0.3, 0.5, 0.7)), 1.0, 1e-9);
    const double grey = 0x76 / 255.0;
    EXPECT_NEAR(Contrast(Luminance(grey, grey, grey), Luminance(1, 1, 1)), 4.54, 0.01);
}

}  // namespace
