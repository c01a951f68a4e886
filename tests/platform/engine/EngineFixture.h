// A fresh engine on the fake host per test, with helpers to press the pointer in canvas units.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/engine/Engine.h"

namespace platform::testing {

// A box of the given canvas rectangle directly under `parent`.
inline Node* PlaceBox(Node* parent, const std::string& name, Rect r) {
    Node* node = parent->CreateChild(name);
    node->SetAnchors({0, 0}, {0, 0});
    node->SetPivot({0, 0});
    node->SetAnchoredPosition({r.x, r.y});
    node->SetSizeDelta({r.w, r.h});
    return node;
}

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    std::string Joined() const {
        std::string all;
        for (const auto& l : lines) all += (all.empty() ? "" : " ") + l;
        return all;
    }
};

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        auto host = std::make_unique<FakeHost>();
        host_ = host.get();
        engine_ = std::make_unique<Engine>(std::move(host), nullptr, EngineOptions{}, true);
    }

    Engine& engine() { return *engine_; }
    FakeHost& host() { return *host_; }
    Node* Root() { return engine_->Root(); }

    void Pointer(HostEventType type, Vec2 canvas) {
        HostEvent e;
        e.type = type;
        e.pixel = engine_->GetInput().CanvasToScreen(canvas);
        host_->PushEvent(e);
    }
    void Press(Vec2 canvas) { Pointer(HostEventType::PointerDown, canvas); }
    void Move(Vec2 canvas) { Pointer(HostEventType::PointerMove, canvas); }
    void Release(Vec2 canvas) { Pointer(HostEventType::PointerUp, canvas); }
    void Key(const std::string& name) {
        HostEvent e;
        e.type = HostEventType::KeyDown;
        e.key = name;
        host_->PushEvent(e);
        e.type = HostEventType::KeyUp;
        host_->PushEvent(e);
    }
    // Press and release at one point in one frame.
    void Tap(Vec2 canvas) {
        Press(canvas);
        Release(canvas);
        engine_->RunFrame();
    }

    // A box of the given canvas rectangle directly under the root.
    Node* Box(const std::string& name, Rect r, Node* parent = nullptr) {
        return PlaceBox(parent ? parent : Root(), name, r);
    }

    Journal j;  // outlives the engine: components write to it while being torn down
    FakeHost* host_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::testing
