// Fixed-function lighting values: the lights and the material that 3D effects hand to the
// device renderer, and the renderer's global light list holds.
#pragma once

#include "ox/color.h"
#include "ox/vectors.h"

#include <cstdint>

namespace VT51 {

struct TLight
{
    enum EType : int32_t
    {
        kDirectional = 0,
        kPoint = 1,
        kSpot = 2
    };
    int32_t type = kDirectional;
    TColor diffuse{1.0f, 1.0f, 1.0f, 0.0f};
    TColor specular;
    TColor ambient;
    TVec3 position{0.0f, 0.0f, 0.0f};
    TVec3 direction{0.0f, 0.0f, 1.0f};
    float range = 18446742974197923840.0f; // the largest float below 2^64
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    float falloff = 0.0f, theta = 0.0f;
    // A light switched off is skipped wherever lights are handed to the device.
    bool enabled = true;
};

struct TMaterial
{
    TColor diffuse, ambient, specular, emissive;
    float power = 0.0f;
};

constexpr bool operator==(const TMaterial& x, const TMaterial& y)
{
    return x.diffuse == y.diffuse && x.ambient == y.ambient && x.specular == y.specular && x.emissive == y.emissive &&
           x.power == y.power;
}
constexpr bool operator!=(const TMaterial& x, const TMaterial& y)
{
    return !(x == y);
}

} // namespace VT51
