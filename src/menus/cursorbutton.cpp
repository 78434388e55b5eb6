/*
 * Swaps the platform's cursor as the pointer enters, presses, releases and leaves the button. Two
 * flags, hovered and pressed, carry the state between the mouse handlers and choose the cursor.
 */
#include "menus/cursorbutton.h"

#include "ox/platform.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

void TButton_ext::ShowCursor(const char* name)
{
    TPlatform* platform = TPlatform::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (platform && resources)
        platform->SetCursor(resources->GetCursor(name), TPoint(1, 1));
}

bool TButton_ext::OnMouseDown(const TPoint& point)
{
    // Recorded even without hover, so the first move taken afterwards picks the held cursor.
    mPressed = true;
    if (mHovered)
        ShowCursor(kHeldCursor);
    return TButton::OnMouseDown(point);
}

bool TButton_ext::OnMouseUp(const TPoint& point)
{
    mPressed = false;
    if (mHovered)
        ShowCursor(kHoverCursor);
    return TButton::OnMouseUp(point);
}

bool TButton_ext::OnMouseMove(const TPoint& point)
{
    if (TButton::OnMouseMove(point) && !mHovered)
    {
        ShowCursor(mPressed ? kHeldCursor : kHoverCursor);
        mHovered = true;
    }
    return false;
}

bool TButton_ext::OnMouseLeave()
{
    // Leaving also forgets the press: coming back shows the hover cursor.
    mPressed = false;
    mHovered = false;
    ShowCursor(kArrowCursor);
    return TButton::OnMouseLeave();
}
