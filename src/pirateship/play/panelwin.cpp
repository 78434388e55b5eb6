/*
 * Hands TFlyingPanel a constant design and adds no behaviour; the closing calls are listed with
 * resume first and close last.
 */
#include "pirateship/play/panelwin.h"

namespace {

const char* const kWinClosing[] = {"SetGamePause(false)", "PS_NextLevel()", "CloseWindow()"};
const TFlyingPanel::TDesign kWinDesign{"ps_panel",  TPSPanelWin::kScriptFunction, "_%d_succeed", nullptr, nullptr,
                                       kWinClosing, TFlyingPanel::kRestartExit,   0.0f};

} // namespace

TPSPanelWin::TPSPanelWin() : TFlyingPanel(kWinDesign) {}
