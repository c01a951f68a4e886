/*
 * AddKey keeps the keys sorted by time, and both Tangent and Evaluate depend on that order.
 * Evaluate picks the piece around the given time and blends its two end values and slopes.
 */
#include "foundation/motion/SmoothCurve.h"

#include <algorithm>

namespace foundation {

void SmoothCurve::AddKey(float time, float value) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Key& k, float t) { return k.time < t; });
    keys_.insert(at, Key{time, value});
}

float SmoothCurve::Tangent(std::size_t index) const {
    if (index == 0 || index + 1 >= keys_.size()) return 0;
    const Key& before = keys_[index - 1];
    const Key& after = keys_[index + 1];
    float span = after.time - before.time;
    // With keys (0, 0), (0.2, 30) and (0.4, 100) the middle slope is 100 / 0.4 = 250.
    return span > 0 ? (after.value - before.value) / span : 0;
}

float SmoothCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave time strictly between the first and last key, so the search stops
    // inside the list.
    std::size_t i = 1;
    while (keys_[i].time < time) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span rescales them to s in 0..1. At s = 0.5 the
    // weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * span * Tangent(i - 1) + h01 * b.value + h11 * span * Tangent(i);
}

}  // namespace foundation
