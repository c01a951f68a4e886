// A smooth interpolating curve through keys (t, value): cubic Hermite pieces, flat tangents at
// the first and last key, and at each inner key the slope of the line through its neighbours.
// Outside the keys it holds the end values.
#pragma once

#include <vector>

namespace foundation {

class SmoothCurve {
  public:
    struct Key {
        float time;
        float value;
    };

    // Keys may be added in any order.
    void AddKey(float time, float value);
    float Evaluate(float time) const;

  private:
    float Tangent(std::size_t index) const;
    std::vector<Key> keys_;
};

}  // namespace foundation
