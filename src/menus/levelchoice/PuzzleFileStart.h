// Puzzle files as practice games: a file named on the command line, dropped on the window or
// typed into the practice choice's open dialog. Each is read, checked by the solver and played
// on the board of its side, or refused with the reason.
//
//   const menus::PuzzleFileGame file = menus::LoadPuzzleFile(path);
//   if (file.game) menus::StartPuzzleFileGame(file);
#pragma once

#include <optional>
#include <string>

#include "model/GameData.h"

namespace menus {

struct PuzzleFileGame {
    std::optional<model::GameData> game;  // a fresh practice record; none when refused
    std::string problem;                  // why it was refused, naming the file
    std::string warning;                  // played, but the player should know this first
};

PuzzleFileGame LoadPuzzleFile(const std::string& path);

// Opens the play screen over the current screen and shows the warning, if any, on the banner.
void StartPuzzleFileGame(const PuzzleFileGame& file);

// Loads and starts the file, or logs the refusal and shows it on the banner; true when a game
// started.
bool OpenPuzzleFile(const std::string& path);

// A file dropped on the window: opened as OpenPuzzleFile does, unless a game is on screen,
// which a new one would cover unsaved; the banner asks the player to leave it first.
void OpenDroppedPuzzleFile(const std::string& path);

}  // namespace menus
