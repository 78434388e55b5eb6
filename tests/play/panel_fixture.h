// The level panels' and the status bar's ground: the window ground on the restaurant test
// ground, with the play window types registered and the commands the panels and the game window
// run ("SetGamePause", "LR_NextLevel", ...) recorded.
//
//   TLRPanelStart* panel = Make<TLRPanelStart>(kStartLayout, "panel");
//   Frames(5, panel);                         // 0.5 s of timer 4
//   EXPECT_EQ(Calls{"SetGamePause(false)"}, TakeCalls());
#pragma once

#include "restaurant/play/panelfail.h"
#include "restaurant/play/panelstart.h"
#include "restaurant/play/panelwin.h"
#include "restaurant/play/panelwinfp.h"
#include "restaurant/play/statusbar.h"
#include "support/restaurant_fixture.h"
#include "support/window_ground.h"

namespace restaurant_test {

class PlayWindowTest : public WindowGround<RestaurantTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        AddWindowType<TLRPanelStart>();
        AddWindowType<TLRPanelWin>();
        AddWindowType<TLRPanelWinFP>();
        AddWindowType<TLRPanelFail>();
        AddWindowType<TLRPanelStatus>();
        Spy(false);
    }

    // Replaces the panels' commands by recorders (and "CloseWindow" with them when asked).
    void Spy(bool closeWindowToo)
    {
        SpyOn({"SetGamePause", "SetPauseMenuCanShow", "SetConfirmExitCanShow", "LR_NextLevel", "LR_ResetLevel",
               "LR_ToMainMenu"});
        if (closeWindowToo)
            SpyOn({"CloseWindow"});
    }
};

} // namespace restaurant_test
