#include "restaurant/play/panelfail.h"

TLRPanelFail::TLRPanelFail() : TLRPanel(kScriptFunction, "_%d_fail", "lr_tryagain") {}

void TLRPanelFail::EnterEnd()
{
    ShowViewButton();
    LightLamp("fail");
    RaiseFadeCount();
}

void TLRPanelFail::ExitEnd()
{
    ResumeAndClose("LR_ResetLevel(true)");
    LowerFadeCount();
}
