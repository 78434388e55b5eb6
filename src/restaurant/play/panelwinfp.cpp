#include "restaurant/play/panelwinfp.h"

TLRPanelWinFP::TLRPanelWinFP() : TLRPanel(kScriptFunction, nullptr, "lr_continue") {}

void TLRPanelWinFP::EnterEnd()
{
    ShowViewButton();
    LightLamp(WonLampAnimation());
    RaiseFadeCount();
}

void TLRPanelWinFP::ExitEnd()
{
    ResumeAndClose("LR_ToMainMenu()");
    LowerFadeCount();
}
