#include "restaurant/play/panelwinfp.h"

namespace {

const char* const kClosing[] = {"SetGamePause(false)", "LR_ToMainMenu()", "CloseWindow()"};
const TFlyingPanel::TDesign kDesign{"lr_panel", TLRPanelWinFP::kScriptFunction, nullptr, "lr_continue", nullptr,
                                    kClosing,   TFlyingPanel::kIgnoreSecondHide, 0.0f};

} // namespace

TLRPanelWinFP::TLRPanelWinFP() : TFlyingPanel(kDesign) {}
