// Scripted play: the operations of `nonogram --headless --script FILE`, also usable from C++
// tests. Coordinates are canvas units (1080 x 1920, y down); every operation runs the frames
// it needs on the engine (on the headless backend the virtual clock advances 1/60 s a frame,
// as fast as the machine allows).
//
//   platform::Automation bot(*engine);
//   ASSERT_TRUE(bot.Tap("MainBoard/Buttons/Start")) << bot.Error();
//   bot.Drag({100, 900}, {600, 900}, 10);
//   bot.Wait(0.5);
//   ASSERT_TRUE(bot.ExpectNode("GameBoard")) << bot.Error();
//   bot.Screenshot("out.png");
//
// Script lines (blank lines and lines starting with # are skipped):
//   tap PATH | tap X Y | press X Y | move X Y | release | drag X1 Y1 X2 Y2 [STEPS]
//   rtap X Y | rpress X Y | rdrag X1 Y1 X2 Y2 [STEPS]   (the mouse's right button)
//   wheel DX DY | pinch X Y SCALE
//   key NAME | text UTF8 | drop PATH | wait SECONDS | frames N | screenshot FILE.png | dump
//   FILE.json tree FILE.json | expect-node PATH | quit
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/render/DrawList.h"

namespace platform {

class Engine;

class Automation {
  public:
    explicit Automation(Engine& engine) : engine_(engine) {}

    // Press and release at the centre of the node at that path (from the scene root); false
    // when there is no such active node.
    bool Tap(std::string_view path);
    // `secondary`: with the mouse's right button (it clicks no control; on the board it
    // strokes crosses). Release lets go of whichever button is held.
    void TapAt(Vec2 canvas, bool secondary = false);
    void Press(Vec2 canvas, bool secondary = false);
    void Move(Vec2 canvas);
    void Release();
    // Press at `from`, `steps` moves (one a frame) ending at `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 10, bool secondary = false);
    // The wheel turned by `notches` (x > 0 right, y > 0 up) where the pointer last was: where
    // the last tap, press, move, release or drag left it (the canvas' top-left corner before).
    void Wheel(Vec2 notches);
    // Two fingers spreading by `scale` (above 1 zooms in) about `centre`, in one frame.
    void Pinch(Vec2 centre, float scale);
    // Key down in one frame, up in the next ("Escape" is the back key).
    void Key(std::string_view name);
    // Text committed by the keyboard or an input method.
    void Text(std::string_view utf8);
    // A file dropped on the window, by its path.
    void Drop(std::string_view path);
    // Frames until `seconds` of real (virtual) time have passed.
    void Wait(double seconds);
    void Frames(int count);
    bool Screenshot(const std::string& pngFile);
    // Both stores as JSON: {"settings": {key: value, ...}, "saves": {key: record, ...}}.
    bool Dump(const std::string& jsonFile);
    // The live node tree and the screen stacks as JSON, for a driving program to find what to
    // tap: {"screens": [template names, top last], "root": node}, a node being {"name", "path",
    // "active" (in the hierarchy), "rect": [x, y, width, height] (canvas units, as tap takes
    // them), "text" (when it has a text component), "children": [...]}. The screens and texts
    // come from the engine's AutomationHooks.
    bool Tree(const std::string& jsonFile);
    // False when no node at that path is active in the hierarchy.
    bool ExpectNode(std::string_view path);
    // The orderly quit path, then the frame that runs it.
    void Quit();

    // One script line; false (see Error) when it fails, and when it is malformed: a command
    // takes exactly its arguments, numbers are finite, and a line cannot run for ever (wait
    // at most 3600 s of virtual time, frames at most 216,000, drag at most 10,000 steps,
    // coordinates within +-10,000). Quit ends the script.
    // In a strict build (CaughtErrors.h) a line also fails when the engine caught an exception
    // from game code during it, naming the exception and where it was thrown.
    bool RunLine(std::string_view line);
    // Every line; on a failure prints "FILE:LINE: TEXT: REASON" to `errors` and returns false.
    bool RunScript(std::istream& script, std::ostream& errors, std::string_view name = "script");
    // A driving program's session: reads lines as they arrive (blocking between them) and
    // answers every line (blank and comment lines too) on `replies` with "ok" or
    // "-:LINE: TEXT: REASON", flushed at once. A failing line does not end it; quit or the end
    // of `commands` does. True when every line was ok.
    bool RunSession(std::istream& commands, std::ostream& replies);

    const std::string& Error() const { return error_; }

  private:
    bool RunCommand(std::string_view line);
    bool FailOnCaughtErrors();
    // "NAME:NUMBER: LINE: REASON" for the line that just failed.
    std::string FailureLine(std::string_view name, int number, std::string_view line) const;
    void Pointer(int type, Vec2 canvas, bool secondary = false);
    bool Fail(std::string message);

    Engine& engine_;
    Vec2 pointer_;
    bool held_ = false;
    bool heldSecondary_ = false;
    std::string error_;
};

}  // namespace platform
