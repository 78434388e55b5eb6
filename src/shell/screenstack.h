// The game's screens on the window manager's modal stack: the bottom screen, above it the modal
// window the main script opens (the main menu's), whose content every screen switch replaces,
// and above that the panels and dialogs opened over the screen shown.
#pragma once

// Pops the top modal windows until `keep` are left (none when there are no more than that). A
// popped window goes with its children at the end of the update pass, and its script's wait for
// it ends.
void PopModalsDownTo(int keep);

// The modal windows of the stack that stay below the screens: the bottom screen and the modal
// window the main script opens.
constexpr int kScreenModalDepth = 2;
