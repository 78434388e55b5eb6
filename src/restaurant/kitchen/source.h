// TLRSource: a kitchen object that hands out one product, endlessly: a bread bin, a meat tray, a
// sauce bottle, the ice box. The heroine takes its product when a recipe lets her; while the
// level highlights it (its product is wanted) a glow blinks over its picture. Base of the granny
// product place, the blender and the order button, which change GetProductType and Take.
// Object file keys of its level element: "texture", "product", "name".
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/blink.h"
#include "restaurant/kitchen/object.h"

class TLRSource : public TLRObject
{
public:
    TLRSource();
    ~TLRSource() override;

    eObjectID GetObjectID() const override { return kObjSource; }
    bool IsObjectID(eObjectID id) const override { return id == kObjSource; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // Blinks the glow while highlighted; the glow shows exactly then.
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The picture only: the glow keeps its own colour.
    void SetTint(const VT51::TColor& color) override;
    // Never while locked; its touch area, and wherever its picture is drawn past it.
    bool HitTest(const VT51::TPoint& point) override;

    // kProductNone offers nothing.
    virtual eProduct GetProductType() const { return mProduct; }
    // The product: a source never runs out.
    virtual eProduct Take() { return mProduct; }

    const VT51::str& GetName() const override { return mName; }
    const VT51::TSpritePtr& GetPicture() const { return mPicture; }
    const VT51::TSpritePtr& GetGlow() const { return mGlow; }

protected:
    VT51::str mName;
    eProduct mProduct = kProductNone;

private:
    VT51::TSpritePtr mPicture;
    VT51::TSpritePtr mGlow;
    TLRBlink mBlink;
};
