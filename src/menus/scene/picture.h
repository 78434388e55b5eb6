// TCPicture: a textured picture of a menu scene, placed in its parent picture's frame. Its base
// placement (position, scale, angle, opacity) comes from its scene-file section; a curve file
// adds to it over time ("pos_x", "pos_y", "angle"), multiplies it ("scale", "scale_x",
// "scale_y" in percent, "alpha" in 256ths), each read as the folder prefix plus the name.
// UpdateTransform composes the placements down the tree before the scene draws.
//
//   [PICTURE_2]
//   texture = mainmenu/scene/sign    deep = 2    alpha = 1    position = "512 200"
//   scale = "1 1"    curve = config/curves/menu_start.xml    folder = sign    parent = PICTURE_1
#pragma once

#include <array>
#include <memory>
#include <set>

#include "menus/scene/deepobj.h"
#include "ox/drawspec.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/ini.h"

class TBezierFunctionUnion;

class TCPicture : public TDeepObj
{
public:
    // The root of a scene: at the origin, natural size, opaque, no curve, no texture.
    TCPicture();
    // A picture from its section of the scene file.
    TCPicture(const TIni& ini, const VT51::str& section);
    virtual ~TCPicture();

    float GetDeep() const override { return mDeep; }
    void Draw() override;

    void AddChild(TCPicture* child);
    // Advances the curve by dt seconds.
    void Update(float dt);
    // Back to the curve's start.
    void Stop();
    // Computes this picture's screen placement from its parent's, then its children's.
    virtual void UpdateTransform();

    const VT51::TDrawSpec& GetWorldSpec() const { return mWorldSpec; }
    TCPicture* GetParent() const { return mParent; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

protected:
    // The placement in the parent's frame at the curve's current time.
    VT51::TDrawSpec LocalSpec() const;

private:
    // The curve value names with the folder prefix, made once (reading them allocates nothing).
    enum eCurveValue
    {
        kPosX,
        kPosY,
        kScale,
        kScaleX,
        kScaleY,
        kAngle,
        kAlpha,
        kCurveValueCount
    };

    float mDeep = 0.0f;
    VT51::TVec2 mPosition;
    VT51::TVec2 mScale{1.0f, 1.0f};
    float mAngle = 0.0f;
    float mAlpha = 1.0f;
    VT51::TSpritePtr mSprite;
    std::unique_ptr<TBezierFunctionUnion> mCurve;
    VT51::TDrawSpec mWorldSpec;
    std::array<VT51::str, kCurveValueCount> mCurveNames;
    TCPicture* mParent = nullptr;
    // Ordered by address, as the tree's placements do not depend on the visiting order.
    std::set<TCPicture*> mChildren;
};
