/*
 * Configures the flying panel for a win that leads to the main menu, with null for text and lamp
 * animation.
 */
#include "restaurant/play/panelwinfp.h"

namespace {

const char* const kWinFpClosing[] = {"SetGamePause(false)", "LR_ToMainMenu()", "CloseWindow()"};
const TFlyingPanel::TDesign kWinFpDesign{
    "lr_panel",    TLRPanelWinFP::kScriptFunction,  nullptr, "lr_continue", nullptr,
    kWinFpClosing, TFlyingPanel::kIgnoreSecondHide, 0.0f};

} // namespace

TLRPanelWinFP::TLRPanelWinFP() : TFlyingPanel(kWinFpDesign) {}
