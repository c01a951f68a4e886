// A game opened at launch by the desktop program (--play) lies over the main menu as the
// menus would open it, but without the start advert: a script or a shortcut that asks for a
// game must reach its board, not an advert over it.
#pragma once

namespace board {

// The next game shown opens without the start advert (once per engine).
void SkipStartAdvertOnce();
// True once after SkipStartAdvertOnce; the play screen asks it before its start advert.
bool TakeStartAdvertSkip();

}  // namespace board
