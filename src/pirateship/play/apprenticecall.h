// The button of the level's layout that calls the apprentice ("ps_apprentice", running the
// script function "StartApprentice()"): the game window shows it, once per frame, only while the
// apprentice can be called (his points are full and he is not at work), so the player never
// calls him twice or too early.
//
//   ShowApprenticeCall(this);   // in the game window's frame step
#pragma once

namespace VT51 {
class TWindow;
}

// The name of the button in the level's layout.
constexpr const char* kApprenticeCallButton = "ps_apprentice";

// Shows or hides the window's descendant "ps_apprentice" by TUserData::CanCallApprentice; hidden
// without the progress singleton. A layout without the button is left alone.
void ShowApprenticeCall(VT51::TWindow* window);
