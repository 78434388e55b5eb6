// Window placement from styles: the keys "x", "y", "w", "h" and "align" turned into the window's
// rectangle against the parent's size, in Init (force false) and again in PostChildrenInit
// (force true), and FitToChildren.
#include "core/window/window_spiders.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/window.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

// Below: absolute; up to kFarEdgeStart - 1: centred on the parent; above: from the far edge.
constexpr int32_t kRelativeStart = 40000;
constexpr int32_t kFarEdgeStart = 120000;

bool IsRelative(int32_t value)
{
    return value >= kRelativeStart;
}
bool IsFarEdge(int32_t value)
{
    return value >= kFarEdgeStart;
}

// A style position in the parent's coordinates; size is the window's size on that axis.
int32_t ResolvePosition(int32_t p, int32_t size, int32_t extent)
{
    if (IsFarEdge(p))
        return extent - (TWindow::kMax - p);
    if (IsRelative(p))
        return (p - TWindow::kCenter) + (extent - size) / 2;
    return p;
}

// A size reaching up to a margin with a relative position: the window keeps the margin's half on
// the side it is shifted toward and the rest on the other.
void ApplyMaxSizeRule(int32_t& p, int32_t& s, int32_t extent)
{
    const int32_t margin = TWindow::kMax - s;
    if (IsFarEdge(p))
    {
        p = extent - (TWindow::kMax - p);
        s = extent - p - margin;
        return;
    }
    const int32_t d = p - TWindow::kCenter;
    if (d < 0)
    {
        p = margin / 2;
        s = extent - margin + 2 * d;
    }
    else
    {
        p = 2 * d + margin / 2;
        s = extent - margin - 2 * d;
    }
}

struct TAxisKeys
{
    const char* pos;
    const char* size;
    int32_t alignCentre;
    int32_t alignFar;
};

constexpr TAxisKeys kAxisX{"x", "w", 1, 2};
constexpr TAxisKeys kAxisY{"y", "h", 4, 8};

} // namespace

void TWindow::FixSize(int* pos, int* size, int (TWindow::*extent)() const, bool alignCentre, bool alignFar)
{
    int32_t p = *pos, s = *size;
    if (!IsRelative(p) || IsFarEdge(p))
    {
        if (alignCentre)
        {
            if (s == 0)
                return;
            p -= s / 2;
        }
        else if (alignFar)
        {
            if (s == 0)
                return;
            p -= s;
        }
    }
    if (!mParent)
    {
        *pos = p;
        return;
    }
    const int32_t e = (mParent->*extent)();
    if (s >= kFarEdgeStart)
    {
        if (IsRelative(p))
            ApplyMaxSizeRule(p, s, e);
        else
        {
            p = ResolvePosition(p, s, e);
            s = e - (kMax - s) - p;
        }
    }
    else if (s >= 0)
    {
        p = ResolvePosition(p, s, e);
    }
    else
    {
        s = -s;
        if (s < kFarEdgeStart)
        {
            p = ResolvePosition(p, s, e) - s;
        }
        else if (IsRelative(p))
        {
            ApplyMaxSizeRule(p, s, e);
        }
        else
        {
            // Extending back from an absolute position to a margin from the parent's near edge:
            // the window spans from the margin to the position.
            const int32_t margin = kMax - s;
            s = p > margin ? p - margin : 0;
            p = margin;
        }
    }
    *pos = p;
    *size = s;
}

namespace {

// One axis of SizeAndPositionFromStyle; the window's current position and size on that axis are
// passed in and the results applied by the caller.
bool ResolveAxis(TWindow& window, TWindowStyle& style, bool force, const TAxisKeys& keys, int32_t currentSize,
                 int (TWindow::*extent)() const, int& pos, int& size)
{
    pos = int(style.GetNumber(keys.pos, 0));
    size = int(style.GetNumber(keys.size, currentSize));
    int align = int(style.GetNumber("align", -1));
    if (align == -1)
        align = 0;
    const bool centre = (align & keys.alignCentre) != 0;
    const bool farEdge = (align & keys.alignFar) != 0;
    const bool dependsOnParent = size < 0 || size >= kFarEdgeStart || IsRelative(pos) || centre || farEdge;
    // Against a parent still 0 wide the axis waits for the second pass.
    if (window.GetParent() && (window.GetParent()->*extent)() == 0 && dependsOnParent)
        return false;
    if (!force && size == 0 && (centre || farEdge || IsRelative(pos)))
        return false;
    window.FixSize(&pos, &size, extent, centre, farEdge);
    return true;
}

} // namespace

void TWindow::SizeAndPositionFromStyle(TWindowStyle& style, bool force)
{
    SizeAndPositionFromStyle_X(style, force);
    SizeAndPositionFromStyle_Y(style, force);
}

// What code set before (a left edge or a width not 0) is kept: the style fills in what is 0.
void TWindow::SizeAndPositionFromStyle_X(TWindowStyle& style, bool force)
{
    int x = 0, w = 0;
    if (!ResolveAxis(*this, style, force, kAxisX, GetWindowWidth(), &TWindow::GetWindowWidth, x, w))
        return;
    if (mLeft != 0)
        x = mLeft;
    SetWindowPos(x, mTop);
    if (GetWindowWidth() != 0)
        w = GetWindowWidth();
    SetWindowSize(unsigned(w < 0 ? 0 : w), unsigned(GetWindowHeight()));
}

void TWindow::SizeAndPositionFromStyle_Y(TWindowStyle& style, bool force)
{
    int y = 0, h = 0;
    if (!ResolveAxis(*this, style, force, kAxisY, GetWindowHeight(), &TWindow::GetWindowHeight, y, h))
        return;
    if (mTop != 0)
        y = mTop;
    SetWindowPos(mLeft, y);
    if (GetWindowHeight() != 0)
        h = GetWindowHeight();
    SetWindowSize(unsigned(GetWindowWidth()), unsigned(h < 0 ? 0 : h));
}

void TWindow::FitToChildren()
{
    TGetLargest largest;
    ForEachChild(&largest, false);
    const int32_t width = std::max(GetWindowWidth(), largest.mRight);
    const int32_t height = std::max(GetWindowHeight(), largest.mBottom);
    SetWindowSize(unsigned(width), unsigned(height));
}

} // namespace VT51
