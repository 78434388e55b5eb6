// TVLHogObject: one object of a hidden-object scene, built from one child element of the level
// file: a picture at a position and layer, drawn through the overlay (TSpriteHolder) with its
// middle at the position, a label that ties it to an order line of the status panel, and a
// touch outline relative to the position.
//
//   <object pos_x="300" pos_y="420" layer="20" enabled="1" visible="1"
//           picture="minigame_hog/objects/anchor" picture_label="anchor" label="mg_hog_anchor"
//           bbox="-20,-25;20,-25;20,25;-20,25"/>
//
// "enabled" 1 marks a hidden object that can be found (any other value is scenery), "visible" 1
// shows it (an invisible object cannot be hit); an empty "picture" draws nothing but hits as
// any other. "bbox" is "x,y" points separated by ";"; fewer than three points never hit.
#pragma once

#include "minigames/framework/outline.h"
#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
}

class TVLHogObject
{
public:
    using TBounds = TMgOutline;

    // Reads the element (a null element gives an invisible scenery object at (0, 0)).
    explicit TVLHogObject(const VT51::TiXmlElement* element);
    virtual ~TVLHogObject();
    TVLHogObject(const TVLHogObject&) = delete;
    TVLHogObject& operator=(const TVLHogObject&) = delete;

    // The outline of the element's "bbox"; an empty or absent "bbox" leaves the bounds as
    // they are.
    static void InitBBox(const VT51::TiXmlElement* element, TBounds& bounds);
    // The touch lies in the outline placed at the position.
    static bool HitBBox(const VT51::TPoint& point, const VT51::TVec2& position, const TBounds& bounds);

    void SetPosition(const VT51::TVec2& position);
    // Moves the picture to the layer and has the overlay sorted again.
    void SetLayer(int layer);
    // A visible object whose outline holds the touch.
    bool HitTest(const VT51::TPoint& point) const;
    // Found: neither enabled nor visible any more; the picture is hidden.
    void SetHitted();

    const VT51::TVec2& GetPosition() const { return mPosition; }
    int GetLayer() const { return mLayer; }
    bool IsEnabled() const { return mEnabled; }
    bool IsVisible() const { return mVisible; }
    const VT51::str& GetPicture() const { return mPicture; }
    const VT51::str& GetPictureLabel() const { return mPictureLabel; }
    const VT51::str& GetLabel() const { return mLabel; }
    const TBounds& GetBounds() const { return mBounds; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    void Init(const VT51::TiXmlElement* element);

    VT51::TVec2 mPosition;
    int mLayer = 0;
    bool mEnabled = false;
    bool mVisible = false;
    VT51::str mPicture;
    VT51::str mPictureLabel;
    VT51::str mLabel;
    TBounds mBounds;
    VT51::TSpritePtr mSprite;
};
