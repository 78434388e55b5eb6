#include "restaurant/play/panelwin.h"

namespace {

const char* const kClosing[] = {"SetGamePause(false)", "LR_NextLevel()", "CloseWindow()"};
const TFlyingPanel::TDesign kDesign{"lr_panel", TLRPanelWin::kScriptFunction, "_%d_succeed", nullptr, nullptr,
                                    kClosing,   TFlyingPanel::kIgnoreSecondHide, 0.0f};

} // namespace

TLRPanelWin::TLRPanelWin() : TFlyingPanel(kDesign) {}
