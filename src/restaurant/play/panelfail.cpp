#include "restaurant/play/panelfail.h"

namespace {

const char* const kClosing[] = {"SetGamePause(false)", "LR_ResetLevel(true)", "CloseWindow()"};
const TFlyingPanel::TDesign kDesign{"lr_panel", TLRPanelFail::kScriptFunction, "_%d_fail", "lr_tryagain", "fail",
                                    kClosing,   TFlyingPanel::kIgnoreSecondHide, 0.0f};

} // namespace

TLRPanelFail::TLRPanelFail() : TFlyingPanel(kDesign) {}
