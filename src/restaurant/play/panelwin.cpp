#include "restaurant/play/panelwin.h"

namespace {

const char* const kWinClosing[] = {"SetGamePause(false)", "LR_NextLevel()", "CloseWindow()"};
// The fade count goes back before "LR_NextLevel()" leads on, so the next screen starts from it.
const TFlyingPanel::TDesign kWinDesign{"lr_panel",
                                       TLRPanelWin::kScriptFunction,
                                       "_%d_succeed",
                                       nullptr,
                                       nullptr,
                                       kWinClosing,
                                       TFlyingPanel::kIgnoreSecondHide,
                                       0.0f,
                                       TFlyingPanel::kNoCode,
                                       TUtils::kPanelSpriteClock,
                                       TFlyingPanel::kFadeCountFirst};

} // namespace

TLRPanelWin::TLRPanelWin() : TFlyingPanel(kWinDesign) {}
