// A data module of the scene: loaded once at start, saved at every pause and at the end.
#pragma once

namespace foundation {

class IMod {
  public:
    virtual ~IMod() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
};

}  // namespace foundation
