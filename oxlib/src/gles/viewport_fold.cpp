#include "gles/viewport_fold.h"

namespace VT51 {

namespace {

bool Contains(const TRect& outer, const TRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

bool CanFoldViewport(const TRect& wanted, const TRect& device, bool scissoring, const TRect& scissor)
{
    return scissoring && device.right > device.left && device.bottom > device.top && Contains(wanted, scissor) &&
           Contains(device, scissor);
}

TMat4 FoldViewport(const TMat4& projection, const TRect& wanted, const TRect& device)
{
    if (wanted == device)
        return projection;
    // Window x = left + (ndc x + 1) * width / 2 for either viewport, so the device's normalised
    // x is the wanted one scaled by wanted width / device width and moved; the same for y. In
    // clip coordinates the move is scaled by w.
    const float deviceWidth = float(device.right - device.left), deviceHeight = float(device.bottom - device.top);
    const float wantedWidth = float(wanted.right - wanted.left), wantedHeight = float(wanted.bottom - wanted.top);
    const float scaleX = wantedWidth / deviceWidth, scaleY = wantedHeight / deviceHeight;
    const float moveX = (2.0f * float(wanted.left - device.left) + wantedWidth) / deviceWidth - 1.0f;
    const float moveY = (2.0f * float(wanted.top - device.top) + wantedHeight) / deviceHeight - 1.0f;
    // Device layout: m[column] holds a column of the matrix that multiplies column vectors.
    TMat4 folded = projection;
    for (TVec4& column : folded.m)
    {
        column.x = column.x * scaleX + column.w * moveX;
        column.y = column.y * scaleY + column.w * moveY;
    }
    return folded;
}

} // namespace VT51
