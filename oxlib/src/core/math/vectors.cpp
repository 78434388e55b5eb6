#include "ox/vectors.h"

namespace VT51 {

TVec4 CrossProduct(const TVec4& u, const TVec4& v, const TVec4& w)
{
    // 2x2 minors of the z and w columns, shared by the x and y components.
    const float m = v.z * w.w - w.z * v.w;
    const float o = w.z * u.w - w.w * u.z;
    const float r = u.z * v.w - v.z * u.w;
    return TVec4(u.y * m + v.y * o + w.y * r, -(u.x * m + v.x * o + w.x * r),
                 u.x * (v.y * w.w - w.y * v.w) + v.x * (w.y * u.w - w.w * u.y) + w.x * (u.y * v.w - v.y * u.w),
                 -(u.x * (v.y * w.z - w.y * v.z) + v.x * (w.y * u.z - w.z * u.y) + w.x * (u.y * v.z - v.y * u.z)));
}

} // namespace VT51
