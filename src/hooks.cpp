// The game's hooks, which the engine calls: each hands over to the game shell.
#include "hooks.h"

#include "ox/oxentry.h"
#include "ox/slider.h"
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
#include "minigames/flip_the_plate/feedpoints.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/framework/feedconditions.h"
#include "minigames/framework/panels.h"
#include "minigames/framework/tutorialpanel.h"
#include "minigames/hog/feedpoints.h"
#include "minigames/hog/loop.h"
#include "minigames/hog/panelstatus.h"
#include "minigames/stacker/feedpoints.h"
#include "minigames/stacker/loop.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/up_in_the_air/feedpoints.h"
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
#include "shell/startloader.h"
#include "shop/feedpoints.h"
#include "shop/panelbuy.h"
#include "shop/paneltutorial.h"
#include "shop/shoploop.h"

namespace {

// Every window type the layout scripts create by name, in the game's fixed order; all are
// registered before the main script runs, as it and every screen script make windows by these
// names. The text entry is registered once: its second place in the game's order would only
// repeat the same name with the same class.
const TWindowType kGameWindowTypes[] = {
    {TSHPanelTutorial::kTypeName, &TSHPanelTutorial::ClassId},
    {TPSGameLoop::kTypeName, &TPSGameLoop::ClassId},
    {TPSPanelStatus::kTypeName, &TPSPanelStatus::ClassId},
    {TPSPanelStart::kTypeName, &TPSPanelStart::ClassId},
    {TPSPanelWin::kTypeName, &TPSPanelWin::ClassId},
    {TPSPanelFail::kTypeName, &TPSPanelFail::ClassId},
    {TPSPanelTutorial::kTypeName, &TPSPanelTutorial::ClassId},
    {TLRGameLoop::kTypeName, &TLRGameLoop::ClassId},
    {TLRPanelStatus::kTypeName, &TLRPanelStatus::ClassId},
    {TLRPanelStart::kTypeName, &TLRPanelStart::ClassId},
    {TLRPanelWin::kTypeName, &TLRPanelWin::ClassId},
    {TLRPanelFail::kTypeName, &TLRPanelFail::ClassId},
    {TLRTutorialPanel::kTypeName, &TLRTutorialPanel::ClassId},
    {TLRPanelWinFP::kTypeName, &TLRPanelWinFP::ClassId},
    {TVLMgTutorialPanel::kTypeName, &TVLMgTutorialPanel::ClassId},
    {TVLHogLoop::kTypeName, &TVLHogLoop::ClassId},
    {TVLHogPanelStatus::kTypeName, &TVLHogPanelStatus::ClassId},
    {TVLHogPanelStart::kTypeName, &TVLHogPanelStart::ClassId},
    {TVLHogPanelContinue::kTypeName, &TVLHogPanelContinue::ClassId},
    {TVLHogPanelFail::kTypeName, &TVLHogPanelFail::ClassId},
    {TVLStackerLoop::kTypeName, &TVLStackerLoop::ClassId},
    {TVLStackerPanelStatus::kTypeName, &TVLStackerPanelStatus::ClassId},
    {TVLStackerPanelStart::kTypeName, &TVLStackerPanelStart::ClassId},
    {TVLStackerPanelContinue::kTypeName, &TVLStackerPanelContinue::ClassId},
    {TVLStackerPanelFail::kTypeName, &TVLStackerPanelFail::ClassId},
    {TVLFpLoop::kTypeName, &TVLFpLoop::ClassId},
    {TVLFpPanelStatus::kTypeName, &TVLFpPanelStatus::ClassId},
    {TVLFpPanelStart::kTypeName, &TVLFpPanelStart::ClassId},
    {TVLFpPanelContinue::kTypeName, &TVLFpPanelContinue::ClassId},
    {TVLFpPanelFail::kTypeName, &TVLFpPanelFail::ClassId},
    {TVLUaLoop::kTypeName, &TVLUaLoop::ClassId},
    {TVLUaPanelStatus::kTypeName, &TVLUaPanelStatus::ClassId},
    {TVLUaPanelStart::kTypeName, &TVLUaPanelStart::ClassId},
    {TVLUaPanelContinue::kTypeName, &TVLUaPanelContinue::ClassId},
    {TVLUaPanelFail::kTypeName, &TVLUaPanelFail::ClassId},
    {TSHShopLoop::kTypeName, &TSHShopLoop::ClassId},
    {TSHPanelBuy::kTypeName, &TSHPanelBuy::ClassId},
    {TVLStartLoader::kTypeName, &TVLStartLoader::ClassId},
    {TMainMenu::kTypeName, &TMainMenu::ClassId},
    {TOptions::kTypeName, &TOptions::ClassId},
    {"Slider", &VT51::TSlider::ClassId},
    {TChoosePlayer::kTypeName, &TChoosePlayer::ClassId},
    {TCredits::kTypeName, &TCredits::ClassId},
    {TMap::kTypeName, &TMap::ClassId},
    {THiscore::kTypeName, &THiscore::ClassId},
    {TServerSubmit::kTypeName, &TServerSubmit::ClassId, &TServerSubmit::PublishScriptFunctions},
    {TCustomTextEdit::kTypeName, &TCustomTextEdit::ClassId},
    {TMedal::kTypeName, &TMedal::ClassId},
    {THelp4::kTypeName, &THelp4::ClassId},
    {TButton_ext::kTypeName, &TButton_ext::ClassId},
    {TTrophyObject::kTypeName, &TTrophyObject::ClassId},
    {TAnimImage::kTypeName, &TAnimImage::ClassId},
    {TBlinkImage::kTypeName, &TBlinkImage::ClassId},
};

} // namespace

// Hands out a view of the table above, not a copy. The table has static storage, so the span stays
// valid for the whole run and a caller may keep it. The rows keep the order in which they are
// written, and the const element type stops a caller from changing them.
std::span<const TWindowType> GameWindowTypes()
{
    // The span takes its length from the array's own type, so a row added to or removed from the
    // table needs no count changed here or at the caller.
    return kGameWindowTypes;
}

// Passes straight on to the shell. No feed condition, feed point or window type is handed over at
// this stage; all of that waits for VantorEnter.
void VantorInit()
{
    GameInit();
}

// Fills the feed registries world by world and then starts the shell with the window table. Both
// parameters are unnamed because neither the platform nor the command line is used: the game
// starts the same way whatever the command line holds.
void VantorEnter(VT51::TPlatform*, const VT51::str&)
{
    // The ten registrations stand before GameEnter so that all of them are done by the time the
    // shell takes control. A new world's registration belongs in this block too; placed after
    // GameEnter, it would come too late for anything the shell does while entering.
    RegisterRestaurantFeedConditions();
    RegisterRestaurantFeedPoints();
    RegisterPirateShipFeedConditions();
    RegisterPirateShipFeedPoints();
    // The minigames share one set of feed conditions, registered by this single call, while each
    // of the four brings its own feed points in the calls that follow. The shop has feed points
    // only. A fifth minigame would therefore add a feed point call here, beside its rows in the
    // window table.
    RegisterMinigameFeedConditions();
    RegisterFpFeedPoints();
    RegisterHogFeedPoints();
    RegisterStackerFeedPoints();
    RegisterUaFeedPoints();
    RegisterShopFeedPoints();
    // The table travels as an argument, so the shell needs no knowledge of the screens' classes;
    // they are named in this file alone.
    GameEnter(GameWindowTypes());
}

// Returns the shell's own answer for an event. The platform is not used.
bool VantorHandleEvent(VT51::TPlatform*, const VT51::TEvent* event)
{
    // The null test must stay on the left: && stops there, so a null event gives false and is
    // never dereferenced. For any other event the shell gets a reference and need not test for
    // null itself.
    return event && GameHandleEvent(*event);
}

// The counterpart of VantorEnter, again a plain hand-over. The feed registrations and window types
// are not withdrawn here, so any clearing up at the end of the game has to happen within GameExit.
void VantorExit(VT51::TPlatform*)
{
    GameExit();
}
