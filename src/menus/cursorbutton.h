// TButton_ext: a button that shows a hand cursor while the pointer is over it ("TButtonHand" in
// layouts): "cursor/click" hovering, "cursor/click2" while held, and "cursor/arrow" again once the
// pointer leaves. The hover cursor is set once, on the first move the button takes; a press
// before that leaves the cursor alone. Otherwise it is the engine's button, except that its move
// handler never claims the move.
#pragma once

#include "ox/button.h"

class TButton_ext : public VT51::TButton
{
    OX_DYNAMIC_CLASS(TButton_ext, VT51::TButton)

    static constexpr const char* kTypeName = "TButtonHand";
    static constexpr const char* kHoverCursor = "cursor/click";
    static constexpr const char* kHeldCursor = "cursor/click2";
    static constexpr const char* kArrowCursor = "cursor/arrow";

    bool OnMouseDown(const VT51::TPoint& point) override;
    bool OnMouseUp(const VT51::TPoint& point) override;
    // Always false, whatever the button did with the move.
    bool OnMouseMove(const VT51::TPoint& point) override;
    bool OnMouseLeave() override;

    bool IsPressed() const { return mPressed; }
    bool IsHovered() const { return mHovered; }

protected:
    // Makes the named cursor texture the platform's cursor (hot spot (1, 1)).
    virtual void ShowCursor(const char* name);

private:
    bool mPressed = false;
    bool mHovered = false;
};
