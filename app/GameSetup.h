// What the program adds to a bare engine: the component types templates may name, and the
// first screen.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Engine;
class ComponentRegistry;
}  // namespace platform

// Every component type of every layer linked into the program.
void RegisterComponentTypes(platform::ComponentRegistry& registry);

// Seeds the game's random draws (--seed, or the engine's clock-drawn seed).
void SeedRandomDraws(uint64_t seed);

// Opens `screen` (a template) when given, else the game's start scene, which ends at the main
// menu, or at the developer's test panel with `testBoard`. False when nothing could be opened.
bool StartGame(platform::Engine& engine, const std::string& screen, bool testBoard = false);
