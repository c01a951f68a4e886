// Floats that 7 significant digits do not bring back: for tests of texts that must restore a
// stored float bit for bit. All are durations or shares a record may hold (none negative but
// -0, which only its sign bit tells apart).
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace test_support {

inline const std::vector<float>& AwkwardFloats() {
    static const std::vector<float> values = {
        1234.5678f,  // 1234.568 with 7 digits
        0.1f,
        0.3f,
        1e-7f,                                     // exponent form
        3.4028235e38f,                             // the largest float
        std::numeric_limits<float>::min(),         // the smallest normal
        std::numeric_limits<float>::denorm_min(),  // the smallest denormal
        1.1754942e-38f,                            // the largest denormal
        -0.0f,
        16777216.0f,  // 2^24, where 16777217 rounds to
        16777218.0f,
        16777215.0f,
        12345679.0f,  // integral but past 7 digits
        0.33333334f,
        86399.99f,  // just under a day in seconds
    };
    return values;
}

// Equal as stored: -0 differs from 0 and every bit counts.
inline std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace test_support
