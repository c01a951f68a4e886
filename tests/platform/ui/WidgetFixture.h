// Widget tests run on the engine tests' fake host: a fresh engine per case, scripted pointer
// and keyboard events in canvas units, and the draw list of the last frame.
#pragma once

#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "platform/engine/Node.h"

namespace platform::testing {

class WidgetTest : public EngineTest {
  protected:
    // Press at `from`, move in `steps` frames to `to`, release there; one frame per step.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Press(from);
        engine().RunFrame();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            engine().RunFrame();
        }
        Release(to);
        engine().RunFrame();
    }
    void TypeText(const std::string& utf8) {
        HostEvent e;
        e.type = HostEventType::TextInput;
        e.text = utf8;
        host().PushEvent(e);
        engine().RunFrame();
    }
    void PressKey(const std::string& key) {
        Key(key);
        engine().RunFrame();
    }
    // The commands of the last drawn frame, of one kind.
    template <class T>
    std::vector<T> Drawn() {
        engine().DrawIfDirty();
        std::vector<T> found;
        for (const DrawCommand& command : host().Fake().last.commands) {
            if (const T* typed = std::get_if<T>(&command)) found.push_back(*typed);
        }
        return found;
    }
};

}  // namespace platform::testing
