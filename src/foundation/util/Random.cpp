/*
 * Draws random floats, integers, yes-or-no results and number sequences. Every draw ends in the
 * one generator held by Generator, so after Seed the results depend on the order of all calls, and
 * an added draw shifts those that follow.
 */
#include "foundation/util/Random.h"

#include <stdexcept>

namespace foundation {

namespace Random {

std::mt19937& Generator() {
    // Created on first use with a seed from the system; Seed restarts this same object.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Value() {
    // 2^24 + 1 equally likely steps: the draw is from [0, 1] with both ends included, so 1
    // itself can come up (GetRandom(1.0f) is false on exactly that draw).
    constexpr std::uint32_t kSteps = 1u << 24;
    // The upper bound is inclusive. Whole numbers up to 2^24 convert to float exactly, so no step
    // is lost.
    std::uniform_int_distribution<std::uint32_t> step(0, kSteps);
    return static_cast<float>(step(Generator())) / static_cast<float>(kSteps);
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

int Range(int min, int maxExclusive) {
    // The distribution needs min <= max. An empty range returns here without using up a draw.
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(Generator());
}

}  // namespace Random

namespace Utils {
bool GetRandom(float p) {
    return Random::Value() < p;
}
bool GetRandom(int percent) {
    // A percent of 0 or less is never true, and 100 or more always is.
    return Random::Range(0, 100) < percent;
}
}  // namespace Utils

namespace RandomUtil {

std::vector<int> GetRandomSequence(int total, int count) {
    if (count < 0 || count > total) {
        throw std::invalid_argument("GetRandomSequence: count " + std::to_string(count) +
                                    " is outside 0.." + std::to_string(total));
    }
    std::vector<int> pool(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) pool[i] = i;
    std::vector<int> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int last = total - i - 1;
        int k = Random::Range(0, last + 1);
        drawn.push_back(pool[k]);
        // Fills the gap with the last unused number, so none repeats: from 0..4, drawing 1 leaves
        // 0, 4, 2, 3.
        pool[k] = pool[last];
    }
    return drawn;
}

}  // namespace RandomUtil
}  // namespace foundation
