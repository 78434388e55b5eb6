// The game's hooks, which the engine calls: each hands over to the game shell.
#include "ox/oxentry.h"
#include "menus/mainmenu.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/panelfail.h"
#include "restaurant/play/panelstart.h"
#include "restaurant/play/panelwin.h"
#include "restaurant/play/panelwinfp.h"
#include "restaurant/play/statusbar.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/gamehooks.h"

namespace {

// The screens' window types, in the game's order.
const TWindowType kScreenTypes[] = {
    {TMainMenu::kTypeName, &TMainMenu::ClassId},
    {TLRGameLoop::kTypeName, &TLRGameLoop::ClassId},
    {TLRPanelStart::kTypeName, &TLRPanelStart::ClassId},
    {TLRPanelStatus::kTypeName, &TLRPanelStatus::ClassId},
    {TLRPanelWin::kTypeName, &TLRPanelWin::ClassId},
    {TLRPanelWinFP::kTypeName, &TLRPanelWinFP::ClassId},
    {TLRPanelFail::kTypeName, &TLRPanelFail::ClassId},
    {TLRTutorialPanel::kTypeName, &TLRTutorialPanel::ClassId},
};

} // namespace

void VantorInit()
{
    GameInit();
}

void VantorEnter(VT51::TPlatform*, const VT51::str&)
{
    GameEnter(kScreenTypes);
}

bool VantorHandleEvent(VT51::TPlatform*, const VT51::TEvent* event)
{
    return event && GameHandleEvent(*event);
}

void VantorExit(VT51::TPlatform*)
{
    GameExit();
}
