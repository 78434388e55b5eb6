/*
 * Moves menu windows by the holder's translation, measured from the position each had when added.
 */
#include "menus/scene/windowholder.h"

#include "ox/window.h"

TWindowHolder::TWindowHolder(const TIni& ini, const VT51::str& section) : TCPicture(ini, section) {}

TWindowHolder::~TWindowHolder()
{
    // The windows are used here, so they must outlive the holder.
    for (const TCarriedWindow& carried : mWindows)
        carried.window->SetWindowPos(carried.position.x, carried.position.y);
}

void TWindowHolder::AddWindow(VT51::TWindow* window)
{
    mWindows.push_back({window, VT51::TPoint(window->GetLeft(), window->GetTop())});
}

void TWindowHolder::UpdateTransform()
{
    TCPicture::UpdateTransform();
    const VT51::TVec3& translation = GetWorldSpec().mMatrix[2];
    const int dx = int(translation.x);
    const int dy = int(translation.y);
    // Adding to the stored position keeps truncation from piling up: from 100, a translation of
    // 10.7 gives 110, and a later 0.5 gives 100.
    for (const TCarriedWindow& carried : mWindows)
        carried.window->SetWindowPos(carried.position.x + dx, carried.position.y + dy);
}
