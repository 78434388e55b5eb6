#include "restaurant/play/panelwin.h"

TLRPanelWin::TLRPanelWin() : TLRPanel(kScriptFunction, "_%d_succeed") {}

void TLRPanelWin::EnterEnd()
{
    RaiseFadeCount();
    LightLamp(WonLampAnimation());
}

void TLRPanelWin::ExitEnd()
{
    LowerFadeCount();
    ResumeAndClose("LR_NextLevel()");
}
