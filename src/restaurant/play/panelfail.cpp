/*
 * Describes the lost-level panel purely as data: one design with text format, button, lamp
 * animation and closing script lines.
 */
#include "restaurant/play/panelfail.h"

namespace {

const char* const kFailClosing[] = {"SetGamePause(false)", "LR_ResetLevel(true)", "CloseWindow()"};
const TFlyingPanel::TDesign kFailDesign{
    "lr_panel",   TLRPanelFail::kScriptFunction,   "_%d_fail", "lr_tryagain", "fail",
    kFailClosing, TFlyingPanel::kIgnoreSecondHide, 0.0f};

} // namespace

TLRPanelFail::TLRPanelFail() : TFlyingPanel(kFailDesign) {}
