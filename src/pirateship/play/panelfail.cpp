#include "pirateship/play/panelfail.h"

namespace {

const char* const kClosing[] = {"SetGamePause(false)", "PS_ResetLevel(true)", "CloseWindow()"};
const TFlyingPanel::TDesign kDesign{"ps_panel", TPSPanelFail::kScriptFunction, "_%d_fail", "ps_tryagain", "fail",
                                    kClosing,   TFlyingPanel::kRestartExit, 0.0f};

} // namespace

TPSPanelFail::TPSPanelFail() : TFlyingPanel(kDesign) {}
