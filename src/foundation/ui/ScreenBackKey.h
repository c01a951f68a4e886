// The back key (Escape, the phone's back button) belongs to the screen whose group is on top of
// the menu stack, and to one screen a frame, so closing a dialog with it does not also close
// the screen that comes to the top in the same frame.
#pragma once

namespace platform {
class Component;
}

namespace foundation {

// True when the back key went down this frame, `screen`'s node is in the top group of the
// menu stack and no other screen has taken this frame's key.
bool TakeBackKey(const platform::Component& screen);

}  // namespace foundation
