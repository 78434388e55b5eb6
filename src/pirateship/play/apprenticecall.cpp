#include "pirateship/play/apprenticecall.h"

#include "ox/window.h"
#include "progress/userdata.h"

void ShowApprenticeCall(VT51::TWindow* window)
{
    static const VT51::str kName(kApprenticeCallButton);
    VT51::TWindow* button = window ? window->GetChildWindow(kName, -1) : nullptr;
    if (!button)
        return;
    const TUserData* progress = TUserData::GetInstance();
    const bool callable = progress && progress->CanCallApprentice();
    // Only a change touches the flags: the frame step stays free of window work.
    if (button->IsVisible() != callable)
        button->SetFlag(VT51::TWindow::kVisible, callable);
}
