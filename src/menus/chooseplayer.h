// TChoosePlayer: the profile screen's list ("ChoosePlayerWindow", laid out by
// scripts/chooseplayer.lua). It hands the profiles to the script's UpdatePlayerChoices(current,
// count, names) - at most ten names, each a quoted Lua string - and reports which of the radio
// buttons "button0".."button9" is on. What selecting, creating and deleting a profile does is
// the script's.
//
// Script functions, published by the constructor and left registered (they act on the last
// list made while it lives, and do nothing once it is gone): SetPlayerChoices(), GetCurrentSelectedUser(), GetSelectedPlayerName(),
// UserChanged(), UpdateStartSelectedIndex().
#pragma once

#include "ox/str.h"
#include "ox/window.h"

class TChoosePlayer : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TChoosePlayer, VT51::TWindow)

    static constexpr const char* kTypeName = "ChoosePlayerWindow";
    static constexpr int kMaxShown = 10;

    TChoosePlayer();
    ~TChoosePlayer() override;

    // Hands the list to the script, then takes the selection as the start selection.
    void PostChildrenInit(VT51::TWindowStyle& style) override;

    // ---- script functions ----
    void SetPlayerChoices();
    // The index of the first "button<i>" that is on; 0 when none is.
    int GetCurrentSelectedUser();
    VT51::str GetSelectedPlayerName();
    // Whether the button on differs from the one on at the start (none counts as a selection of
    // its own, so with no profile current choosing the first one is a change).
    bool UserChanged();
    void UpdateStartSelectedIndex();

    // The call SetPlayerChoices runs: UpdatePlayerChoices( current, count, {'a','b',} ).
    static VT51::str PlayerChoicesScript();

    int GetStartIndex() const { return mStartIndex; }

private:
    // The index of the first "button<i>" that is on; -1 when none is.
    int ButtonOn();

    // The button on at the start (-1: none).
    int mStartIndex = -1;
};
