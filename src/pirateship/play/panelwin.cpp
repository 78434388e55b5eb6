#include "pirateship/play/panelwin.h"

namespace {

const char* const kClosing[] = {"SetGamePause(false)", "PS_NextLevel()", "CloseWindow()"};
const TFlyingPanel::TDesign kDesign{"ps_panel", TPSPanelWin::kScriptFunction, "_%d_succeed", nullptr, nullptr,
                                    kClosing,   TFlyingPanel::kRestartExit, 0.0f};

} // namespace

TPSPanelWin::TPSPanelWin() : TFlyingPanel(kDesign) {}
