#include "Conversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace levelgen {
namespace fs = std::filesystem;
namespace {

constexpr int kOpaque = 32;             // alpha above which a pixel belongs to the shape
constexpr double kDarkLuminance = 0.3;  // features darker than this are carved out
constexpr double kHalf = 0.5;
constexpr double kQuarter = 0.25;
constexpr double kCarveShare = 0.3;

struct Square {
    int x = 0, y = 0, side = 0;
};

Square OpaqueSquare(const Image& picture) {
    int minX = picture.width, minY = picture.height, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y)[3] > kOpaque) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0, 0, picture.width};
    const int side = std::max(maxX - minX + 1, maxY - minY + 1);
    return {minX - (side - (maxX - minX + 1)) / 2, minY - (side - (maxY - minY + 1)) / 2, side};
}

// Dark parts at the edge of the shape (hair, a dark coat) are part of the silhouette, not
// features: only carved cells that the outside cannot reach through empty cells stay holes.
void KeepEnclosedHolesOnly(const Grid& silhouette, Grid& carved) {
    const int n = carved.n;
    std::vector<char> outside(carved.cells.size(), 0);
    std::vector<int> stack;
    for (int i = 0; i < n * n; ++i) {
        const int r = i / n, c = i % n;
        if ((r == 0 || c == 0 || r == n - 1 || c == n - 1) && carved.cells[i] == 0) {
            outside[i] = 1;
            stack.push_back(i);
        }
    }
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        const int r = cell / n, c = cell % n;
        const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& [rr, cc] : next) {
            if (rr < 0 || cc < 0 || rr >= n || cc >= n) continue;
            const int k = rr * n + cc;
            if (carved.cells[k] == 0 && !outside[k]) {
                outside[k] = 1;
                stack.push_back(k);
            }
        }
    }
    for (std::size_t i = 0; i < carved.cells.size(); ++i)
        if (outside[i] && silhouette.cells[i] == 1) carved.cells[i] = 1;
}

}  // namespace

const char* VariantName(VariantKind kind) {
    switch (kind) {
        case VariantKind::Carved:
            return "carved";
        case VariantKind::Filled:
            return "filled";
        case VariantKind::Thick:
            return "thick";
    }
    return "?";
}

bool ParseVariantName(const std::string& text, VariantKind& kind) {
    for (VariantKind k : {VariantKind::Carved, VariantKind::Filled, VariantKind::Thick})
        if (text == VariantName(k)) {
            kind = k;
            return true;
        }
    return false;
}

Image RenderEmoji(const Emoji& emoji, int size, const std::string& cacheDir) {
    const fs::path folder = fs::path(cacheDir) / ("render-" + std::to_string(size));
    fs::create_directories(folder);
    const fs::path png = folder / (emoji.unified + ".png");
    if (!fs::exists(png)) {
        const fs::path svg = folder / (emoji.unified + ".svg");
        {
            std::ofstream out(svg);
            out << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 "
                << emoji.svgWidth << ' ' << emoji.svgHeight << "\">" << emoji.svgBody << "</svg>";
            if (!out) throw std::runtime_error("cannot write " + svg.string());
        }
        const fs::path partial = folder / (emoji.unified + ".part.png");
        const std::string side = std::to_string(size);
        if (RunProgram(
                {"rsvg-convert", "-w", side, "-h", side, "-o", partial.string(), svg.string()},
                "") != 0)
            throw std::runtime_error("rsvg-convert failed for " + svg.string());
        fs::rename(partial, png);
        fs::remove(svg);
    }
    return ReadPng(png.string());
}

std::vector<Variant> ConvertPicture(const Image& picture, int n) {
    const Square square = OpaqueSquare(picture);
    std::vector<double> cover(static_cast<std::size_t>(n) * n, 0.0);
    std::vector<double> light(cover.size(), 0.0);
    std::vector<double> area(cover.size(), 0.0);
    for (int py = 0; py < square.side; ++py) {
        const int y = square.y + py;
        const int row = py * n / square.side;
        for (int px = 0; px < square.side; ++px) {
            const int x = square.x + px;
            const std::size_t cell = static_cast<std::size_t>(row) * n + px * n / square.side;
            area[cell] += 1.0;  // pixels outside the picture count as transparent
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const std::uint8_t* p = picture.At(x, y);
            const double alpha = p[3] / 255.0;
            const double luminance = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
            cover[cell] += alpha;
            if (luminance >= kDarkLuminance) light[cell] += alpha;
        }
    }
    auto threshold = [&](const std::vector<double>& values, double limit) {
        Grid grid(n);
        for (std::size_t i = 0; i < values.size(); ++i)
            grid.cells[i] = values[i] / area[i] >= limit ? 1 : 0;
        return grid;
    };
    // A feature carves its cell once it darkens a good part of it, so eyes and windows thinner
    // than half a cell still show.
    const Grid silhouette = threshold(cover, kHalf);
    Grid carved = silhouette;
    for (std::size_t i = 0; i < cover.size(); ++i)
        if ((cover[i] - light[i]) / area[i] >= kCarveShare) carved.cells[i] = 0;
    KeepEnclosedHolesOnly(silhouette, carved);
    return {{VariantKind::Carved, carved},
            {VariantKind::Filled, threshold(cover, kHalf)},
            {VariantKind::Thick, threshold(cover, kQuarter)}};
}

}  // namespace levelgen
