#include "shell/screenstack.h"

#include "ox/modalwindow.h"
#include "ox/windowmanager.h"

void PopModalsDownTo(int keep)
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    if (!windows)
        return;
    while (windows->GetModalCount() > keep)
    {
        const int count = windows->GetModalCount();
        windows->PopModal(windows->GetTopModalWindow()->GetID());
        // A window its own identifier does not find would never leave the stack.
        if (windows->GetModalCount() >= count)
            windows->_PopModal();
    }
}
