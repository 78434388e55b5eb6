#include "pirateship/play/panelstart.h"

namespace {

const TFlyingPanel::TDesign kDesign{"ps_panel",  TPSPanelStart::kScriptFunction,
                                    "_%d_intro", nullptr,
                                    "start",     TFlyingStartPanel::kClosingLines,
                                    TFlyingPanel::kRestartExit, 1.0f};

} // namespace

TPSPanelStart::TPSPanelStart() : TFlyingStartPanel(kDesign, "ps_start", "ps_start_dis", kShownWhileFlying) {}
