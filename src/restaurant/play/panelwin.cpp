#include "restaurant/play/panelwin.h"

namespace {

const char* const kWinClosing[] = {"SetGamePause(false)", "LR_NextLevel()", "CloseWindow()"};
const TFlyingPanel::TDesign kWinDesign{"lr_panel", TLRPanelWin::kScriptFunction, "_%d_succeed", nullptr, nullptr,
                                       kWinClosing, TFlyingPanel::kIgnoreSecondHide, 0.0f};

} // namespace

TLRPanelWin::TLRPanelWin() : TFlyingPanel(kWinDesign) {}
