// TWindowHolder: a scene picture that carries windows of the menu along with its movement. Only
// the placement's translation carries over (truncated toward zero); scale, turn and opacity do
// not touch the windows. Deleting the holder puts every window back where it was when added.
#pragma once

#include <vector>

#include "menus/scene/picture.h"
#include "ox/rect.h"

namespace VT51 {
class TWindow;
}

class TWindowHolder : public TCPicture
{
public:
    TWindowHolder(const TIni& ini, const VT51::str& section);
    ~TWindowHolder() override;

    // Carries the window (not owned) from its present position.
    void AddWindow(VT51::TWindow* window);
    void UpdateTransform() override;

private:
    struct TCarriedWindow
    {
        VT51::TWindow* window;
        VT51::TPoint position;
    };
    std::vector<TCarriedWindow> mWindows;
};
