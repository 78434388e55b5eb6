// TVLStackerProduct: one product of the stacker game, falling from the top of the screen or
// stacked on the heroine's plate. It shows its picture with an outline highlight one layer below
// it, both in the overlay (TSpriteHolder) and placed by their translation; the outline polygon
// ("bbox" of the product element, relative to the position) is what catches it. The level
// creates and deletes the products and decides what happens to them; a product only falls at
// its fall speed and fades its highlight in or out (in 0.1 s).
//
// Product element (a child of "good" or "bad" in "config/minigame_stacker/products_{world}.xml"):
// "power" (decimal, 1 when absent or empty: how many plate products a bad one knocks off),
// "picture" and "outline" (texture names; an empty one hides its sprite), "bbox" (points "x y",
// separated by ";"; empty: an outline that catches nothing).
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/xml.h"
#include "toolkit/geometry.h"

class TVLStackerProduct
{
public:
    // Opacity change of the highlight per second.
    static constexpr float kHighlightSpeed = 10.0f;

    // A null element gives a product without picture, outline or polygon.
    TVLStackerProduct(const VT51::TiXmlElement* element, bool bad);
    virtual ~TVLStackerProduct();
    TVLStackerProduct(const TVLStackerProduct&) = delete;
    TVLStackerProduct& operator=(const TVLStackerProduct&) = delete;

    // Falls by dt x the fall speed and moves the highlight towards its target.
    void Update(float dt);
    // Moves both sprites and the outline polygon.
    void SetPosition(const VT51::TVec2& position);
    // The picture on the layer, the highlight one below it.
    void SetLayer(int layer);
    void SetHightlighted(bool on);
    // The outline polygon (screen coordinates) meets the polygon.
    bool HitTest(const TPoly& polygon) const;

    // Clears the polygon and reads the points "x y" of the text, cut at ";" (a last piece after
    // the last ";" counts when not empty), with the bounds computed once at the end. The level
    // reads its catch polygon the same way.
    static void ParsePoly(TPoly& polygon, const VT51::str& text);

    bool IsBad() const { return mBad; }
    unsigned GetPower() const { return mPower; }
    int GetLayer() const { return mLayer; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    float GetFallSpeed() const { return mFallSpeed; }
    void SetFallSpeed(float unitsPerSecond) { mFallSpeed = unitsPerSecond; }
    float GetHighlight() const { return mHighlight; }
    // The texture name of the picture: also what makes two products the same kind.
    const VT51::str& GetPicture() const { return mPicture; }
    // The outline relative to the position (its bounding box and centre are the product's
    // extent) and moved to the position.
    const TPoly& GetLocalOutline() const { return mLocalOutline; }
    const TPoly& GetOutline() const { return mOutline; }
    const VT51::TSpritePtr& GetProductSprite() const { return mProductSprite; }
    const VT51::TSpritePtr& GetOutlineSprite() const { return mOutlineSprite; }

private:
    void Init(const VT51::TiXmlElement* element);
    void InitBBox(const VT51::TiXmlElement* element);

    bool mBad;
    unsigned mPower = 1;
    int mLayer = 0;
    VT51::TVec2 mPosition;
    float mFallSpeed = 0.0f;
    float mHighlight = 0.0f;
    float mHighlightTarget = 0.0f;
    float mHighlightSpeed = kHighlightSpeed;
    TPoly mLocalOutline;
    TPoly mOutline;
    VT51::str mPicture;
    VT51::TSpritePtr mProductSprite;
    VT51::TSpritePtr mOutlineSprite;
};
