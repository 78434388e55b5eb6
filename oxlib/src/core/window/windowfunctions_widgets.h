// What the window script's Lua functions need of the standard widgets (button, image, text
// window, text entry, slider); each call answers "not such a widget" for other windows.
#pragma once

#include "ox/str.h"

namespace VT51 {

class TWindow;
class TWindowScript;
class TLuaFunction;

namespace oxScriptWidgets {

// Registers the widget types for Lua, in this order: "Slider", "Bitmap", "Button", "Text",
// "TextEdit".
void RegisterBuiltInTypes(TWindowScript& script);

bool IsButton(TWindow* window);
// The text of a text window or the label of a button; false for other windows.
bool GetLabel(TWindow* window, str* text);
// Sets the text of a text window or the label of a button; false for other windows.
bool SetLabel(TWindow* window, const str& text);
// Gives an image window the texture of that name at the scale; false for other windows.
bool SetImage(TWindow* window, const str& imageName, float scale);
// Whether the window is an image window holding a texture.
bool ImageLoaded(TWindow* window);
// The on-state of a button; false for other windows.
bool GetButtonOn(TWindow* window);
// Sets the on-state of a button; false for other windows.
bool SetButtonOn(TWindow* window, bool on);
// Makes the function the button's command (taken over). False, with the function deleted, for
// other windows.
bool SetButtonCommand(TWindow* window, TLuaFunction* command);

} // namespace oxScriptWidgets
} // namespace VT51
