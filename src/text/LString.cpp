/*
 * Loads the four text tables by name into the one shared LocalizedDict; LoadTables runs them in
 * the same order as kTables lists them, and the two must be kept in step.
 */
#include "text/LString.h"

#include "text/LocalizedDict.h"

namespace text {

void LString::Load_TarnText() {
    LocalizedDict::Ins().Load("TarnText");
}

void LString::Load_ScriptText() {
    LocalizedDict::Ins().Load("ScriptText");
}

void LString::Load_UIPrefabText() {
    LocalizedDict::Ins().Load("UIPrefabText");
}

void LString::Load_PictureText() {
    LocalizedDict::Ins().Load("PictureText");
}

void LString::LoadTables() {
    Load_TarnText();
    Load_ScriptText();
    Load_UIPrefabText();
    Load_PictureText();
}

}  // namespace text
