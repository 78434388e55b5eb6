// The game's hooks, which the engine calls: each hands over to the game shell.
#include "ox/oxentry.h"
#include "menus/animimage.h"
#include "menus/blinkimage.h"
#include "menus/chooseplayer.h"
#include "menus/credits.h"
#include "menus/cursorbutton.h"
#include "menus/customtextedit.h"
#include "menus/hiscore.h"
#include "menus/mainmenu.h"
#include "menus/map.h"
#include "menus/medals.h"
#include "menus/options.h"
#include "menus/panelhelp.h"
#include "menus/submit.h"
#include "menus/trophy.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/framework/panels.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/hog/loop.h"
#include "minigames/hog/panelstatus.h"
#include "minigames/stacker/loop.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "pirateship/play/feedconditions.h"
#include "pirateship/play/feedpoints.h"
#include "pirateship/play/gameloop.h"
#include "pirateship/play/panelfail.h"
#include "pirateship/play/panelstart.h"
#include "pirateship/play/panelstatus.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/panelwin.h"
#include "restaurant/play/feedconditions.h"
#include "restaurant/play/feedpoints.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/panelfail.h"
#include "restaurant/play/panelstart.h"
#include "restaurant/play/panelwin.h"
#include "restaurant/play/panelwinfp.h"
#include "restaurant/play/statusbar.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/gamehooks.h"
#include "shop/panelbuy.h"
#include "shop/paneltutorial.h"
#include "shop/shoploop.h"

namespace {

// The screens' window types, in the game's order.
const TWindowType kScreenTypes[] = {
    {TMainMenu::kTypeName, &TMainMenu::ClassId},
    {TMap::kTypeName, &TMap::ClassId},
    {TAnimImage::kTypeName, &TAnimImage::ClassId},
    {TBlinkImage::kTypeName, &TBlinkImage::ClassId},
    {TButton_ext::kTypeName, &TButton_ext::ClassId},
    {TChoosePlayer::kTypeName, &TChoosePlayer::ClassId},
    {THiscore::kTypeName, &THiscore::ClassId},
    {TCustomTextEdit::kTypeName, &TCustomTextEdit::ClassId},
    {TMedal::kTypeName, &TMedal::ClassId},
    {TTrophyObject::kTypeName, &TTrophyObject::ClassId},
    {TCredits::kTypeName, &TCredits::ClassId},
    {THelp4::kTypeName, &THelp4::ClassId},
    {TOptions::kTypeName, &TOptions::ClassId},
    {TVLMgTutorialPanel::kTypeName, &TVLMgTutorialPanel::ClassId},
    {TPSGameLoop::kTypeName, &TPSGameLoop::ClassId},
    {TPSPanelStatus::kTypeName, &TPSPanelStatus::ClassId},
    {TPSPanelStart::kTypeName, &TPSPanelStart::ClassId},
    {TPSPanelWin::kTypeName, &TPSPanelWin::ClassId},
    {TPSPanelFail::kTypeName, &TPSPanelFail::ClassId},
    {TPSPanelTutorial::kTypeName, &TPSPanelTutorial::ClassId},
    {TLRGameLoop::kTypeName, &TLRGameLoop::ClassId},
    {TLRPanelStart::kTypeName, &TLRPanelStart::ClassId},
    {TLRPanelStatus::kTypeName, &TLRPanelStatus::ClassId},
    {TLRPanelWin::kTypeName, &TLRPanelWin::ClassId},
    {TLRPanelWinFP::kTypeName, &TLRPanelWinFP::ClassId},
    {TLRPanelFail::kTypeName, &TLRPanelFail::ClassId},
    {TLRTutorialPanel::kTypeName, &TLRTutorialPanel::ClassId},
    {TVLFpLoop::kTypeName, &TVLFpLoop::ClassId},
    {TVLFpPanelStatus::kTypeName, &TVLFpPanelStatus::ClassId},
    {TVLFpPanelStart::kTypeName, &TVLFpPanelStart::ClassId},
    {TVLFpPanelContinue::kTypeName, &TVLFpPanelContinue::ClassId},
    {TVLFpPanelFail::kTypeName, &TVLFpPanelFail::ClassId},
    {TVLHogLoop::kTypeName, &TVLHogLoop::ClassId},
    {TVLHogPanelStart::kTypeName, &TVLHogPanelStart::ClassId},
    {TVLHogPanelContinue::kTypeName, &TVLHogPanelContinue::ClassId},
    {TVLHogPanelFail::kTypeName, &TVLHogPanelFail::ClassId},
    {TVLHogPanelStatus::kTypeName, &TVLHogPanelStatus::ClassId},
    {TVLStackerPanelStatus::kTypeName, &TVLStackerPanelStatus::ClassId},
    {TVLStackerPanelStart::kTypeName, &TVLStackerPanelStart::ClassId},
    {TVLStackerPanelContinue::kTypeName, &TVLStackerPanelContinue::ClassId},
    {TVLStackerPanelFail::kTypeName, &TVLStackerPanelFail::ClassId},
    {TVLStackerLoop::kTypeName, &TVLStackerLoop::ClassId},
    {TVLUaPanelStart::kTypeName, &TVLUaPanelStart::ClassId},
    {TVLUaPanelContinue::kTypeName, &TVLUaPanelContinue::ClassId},
    {TVLUaPanelFail::kTypeName, &TVLUaPanelFail::ClassId},
    {TVLUaLoop::kTypeName, &TVLUaLoop::ClassId},
    {TVLUaPanelStatus::kTypeName, &TVLUaPanelStatus::ClassId},
    {TSHPanelBuy::kTypeName, &TSHPanelBuy::ClassId},
    {TSHPanelTutorial::kTypeName, &TSHPanelTutorial::ClassId},
    {TSHShopLoop::kTypeName, &TSHShopLoop::ClassId},
};

} // namespace

void VantorInit()
{
    GameInit();
}

void VantorEnter(VT51::TPlatform*, const VT51::str&)
{
    RegisterRestaurantFeedConditions();
    RegisterRestaurantFeedPoints();
    RegisterPirateShipFeedConditions();
    RegisterPirateShipFeedPoints();
    GameEnter(kScreenTypes);
    TServerSubmit::Register();
}

bool VantorHandleEvent(VT51::TPlatform*, const VT51::TEvent* event)
{
    return event && GameHandleEvent(*event);
}

void VantorExit(VT51::TPlatform*)
{
    GameExit();
}
