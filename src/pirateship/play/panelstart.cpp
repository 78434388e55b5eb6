/*
 * Supplies the start panel's design to the shared flying start panel. The design's button entry is
 * null; the start button and its disabled picture are named to the base constructor instead.
 */
#include "pirateship/play/panelstart.h"

namespace {

const TFlyingPanel::TDesign kStartDesign{"ps_panel",
                                         TPSPanelStart::kScriptFunction,
                                         "_%d_intro",
                                         nullptr,
                                         "start",
                                         TFlyingStartPanel::kClosingLines,
                                         TFlyingPanel::kRestartExit,
                                         1.0f};

} // namespace

TPSPanelStart::TPSPanelStart() : TFlyingStartPanel(kStartDesign, "ps_start", "ps_start_dis", kShownWhileFlying) {}
