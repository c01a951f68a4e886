// How a colour looks to a player with a colour-vision deficiency, and how far apart two colours
// look: the simulation of Machado, Oliveira and Fernandes (2009) at full severity, applied in
// linear RGB, and the CIEDE2000 colour difference in CIELAB under D65.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace colourvision {

// Measures how far apart two colours look to a given player. Distance passes both through
// Simulate, which applies a vision's matrix in linear light, then through ToLab, and Ciede2000
// compares the results. Colours travel between these steps as gamma-encoded sRGB, so both Simulate
// and ToLab linearise their input. The functions keep no state that changes, so they can be called
// in any order.
struct Rgb {
    double r = 0, g = 0, b = 0;  // sRGB, 0..1
};

struct Lab {
    // L runs from 0 for black to 100 for white; a and b are signed, and both are near 0 for a
    // grey.
    double L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        default:
            return "normal vision";
    }
}

// Normal is in the list, so a loop over it covers ordinary sight too.
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                               Vision::Tritanopia};

// The alpha byte is dropped and not divided out, so a premultiplied texel gives premultiplied
// channels. 0xFF336699 becomes 0.2, 0.4, 0.6.
inline Rgb FromTexel(std::uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0};
}

inline double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double ToGamma(double c) {
    // The matrices can push saturated colours out of range: full green for protanopia has a linear
    // red of 1.052583, which is cut to 1.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 rows of the paper's table.
inline const Matrix& MatrixOf(Vision v) {
    // Each row of each matrix sums to 1 within rounding, which keeps greys grey; an edited row
    // must keep that sum.
    static const Matrix identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const Matrix protan = {{{0.152286, 1.052583, -0.204868},
                                   {0.114503, 0.786281, 0.099216},
                                   {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deutan = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritan = {{{1.255528, -0.076749, -0.178779},
                                   {-0.078411, 0.930809, 0.147602},
                                   {0.004733, 0.691367, 0.303900}}};
    switch (v) {
        case Vision::Protanopia:
            return protan;
        case Vision::Deuteranopia:
            return deutan;
        case Vision::Tritanopia:
            return tritan;
        default:
            return identity;
    }
}

inline Rgb Simulate(Rgb c, Vision v) {
    const Matrix& m = MatrixOf(v);
    const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    }
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

inline Lab ToLab(Rgb c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing x and z by the white point makes all three values about 1 for white, so its a and b
    // come out near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        // The straight piece near black gives f(0) = 16 / 116, so black has L = 0.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Sharma, Wu and Dalal's formulation, with its care at hue angles around 0 / 360.
inline double Ciede2000(Lab p, Lab q) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double rad) { return rad * 180 / kPi; };
    auto rad = [](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a by up to half for near-greys and hardly at all for strong colours. The 25^7 term
    // keeps the divisor above zero when both colours are grey.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        // A grey has no hue; the 0 chosen here is relied on by the mean hue below.
        if (b == 0 && a == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L;
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double lMean = (p.L + q.L) / 2;
    const double cMean = (c1p + c2p) / 2;
    // With a grey on either side the sum is simply the other colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // Averages across the 0 / 360 seam: 340 and 10 give 355, not 175.
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    // The rotation term matters only around hue 275, in the blues, and fades quickly on both
    // sides.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean;
    const double sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// How far apart two sRGB colours look to a player with vision `v`.
inline double Distance(Rgb x, Rgb y, Vision v) {
    return Ciede2000(ToLab(Simulate(x, v)), ToLab(Simulate(y, v)));
}

inline std::string Hex(Rgb c) {
    // Holds the hash sign, six digits and the terminator, so channels must lie in 0..1.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return text;
}

}  // namespace colourvision
