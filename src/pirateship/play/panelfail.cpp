/*
 * Supplies the fail panel's fixed design, whose closing lines resume the game, then ask for the
 * reset, then close the window.
 */
#include "pirateship/play/panelfail.h"

namespace {

const char* const kFailClosing[] = {"SetGamePause(false)", "PS_ResetLevel(true)", "CloseWindow()"};
const TFlyingPanel::TDesign kFailDesign{"ps_panel",   TPSPanelFail::kScriptFunction, "_%d_fail", "ps_tryagain", "fail",
                                        kFailClosing, TFlyingPanel::kRestartExit,    0.0f};

} // namespace

TPSPanelFail::TPSPanelFail() : TFlyingPanel(kFailDesign) {}
