// Random draws. One generator serves the whole game; tests seed it to replay a run.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace foundation {

namespace Random {
std::mt19937& Generator();
void Seed(std::uint32_t seed);
// A uniform float in [0, 1], both ends included.
float Value();
// A uniform float in [min, max], both ends included.
float Range(float min, float max);
// A uniform integer in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
}  // namespace Random

namespace Utils {
// True when a uniform float drawn from [0, 1] is below p.
bool GetRandom(float p);
// True when a uniform integer drawn from 0 to 99 is below percent.
bool GetRandom(int percent);
}  // namespace Utils

namespace RandomUtil {
// `count` distinct integers from 0 to total - 1 in random order, by a partial shuffle. Asking
// for more than `total` (or a negative count) is a caller error and raises
// std::invalid_argument.
std::vector<int> GetRandomSequence(int total, int count);
}  // namespace RandomUtil

}  // namespace foundation
