// TLRObject: the base of every object that stands in a restaurant level of worlds 2 to 6 (and in
// the shop's restaurant previews): its screen position, drawing layer, touch polygon, the walk-grid
// cell the heroine uses it from, the numbered check marks of her queue of taps, the highlight
// flag, the tutorial lock and the colour of its touch-area outlines.
//
// The level makes each object from its file "config/{world}/<name>.xml": Init with the root's
// child "level<n>" (n the upgrade level) and the root, then SetupPos with the same element;
// Update every frame, HitTest for taps. Overrides of SetLayer and SetPosition place the
// object's own sprites and end by calling their base's.
#pragma once

#include "ox/color.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/gametags.h"
#include "toolkit/geometry.h"
#include "toolkit/pointervisual.h"

namespace VT51 {
class TiXmlElement;
}

class TLRObject
{
public:
    // The debug colour takes three random components, red, green and blue in that order.
    TLRObject();
    virtual ~TLRObject() = default;
    TLRObject(const TLRObject&) = delete;
    TLRObject& operator=(const TLRObject&) = delete;

    virtual eObjectID GetObjectID() const = 0;
    // True for the object's kind and for every kind it derives from.
    virtual bool IsObjectID(eObjectID id) const = 0;
    // Reads "bbox" (the touch polygon), "checkmarks" and "control_pnt" of the level element; a
    // missing element keeps the defaults, with a debug line.
    virtual void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root);
    virtual void Update(float /*seconds*/) {}
    // Never while locked; otherwise the point, relative to the position, is inside the polygon.
    virtual bool HitTest(const VT51::TPoint& point);
    // HitTest as if the lesson did not lock the object: where a tap the lesson refuses lands.
    bool HitTestUnlocked(const VT51::TPoint& point);
    virtual const VT51::TPoint& GetControlPoint() const { return mControlPoint; }
    // On shows check mark number, off hides the marks.
    virtual void SetPointer(bool on, int number);
    virtual bool IsPointed() const { return mPointed; }
    virtual void SetLayer(int layer);
    virtual int GetLayer() const { return mLayer; }
    virtual void SetPosition(const VT51::TVec2& position);
    virtual const VT51::TVec2& GetPosition() const { return mPosition; }
    virtual void SetTint(const VT51::TColor& /*color*/) {}
    virtual void HighLight(bool on) { mHighlighted = on; }
    virtual bool IsHighLighted() const { return mHighlighted; }
    // The developer overlay of touch areas; guests, seats and cars draw theirs.
    virtual void DrawTouchAreas() {}
    virtual void SetControlPoint(const VT51::TPoint& point) { mControlPoint = point; }
    // The middle of the box around what a tap hits now (the touch polygon at the position), for
    // scripted input that names the object rather than a point.
    virtual VT51::TPoint GetTouchCentre() const;
    // The "name" of its object file's element, for objects that keep it; empty otherwise.
    virtual const VT51::str& GetName() const;

    // "pos" and "layer" of the element, through SetPosition and SetLayer.
    void SetupPos(const VT51::TiXmlElement* level);
    // The check marks from the element's "checkmarks" child.
    void InitPointers(const VT51::TiXmlElement* level);
    // The polygon's bounding box, moved by the offset, as a 2-pixel frame in the debug colour.
    void DrawBBox(const VT51::TVec2& offset, const TPoly& polygon) const;

    const TPoly& GetTouchPolygon() const { return mTouchPolygon; }
    const VT51::TColor& GetDebugColor() const { return mDebugColor; }
    TPointerVisual& GetCheckMarks() { return mCheckMarks; }

    // The tutorial lock, written by the level: a locked object ignores taps.
    bool mLocked = false;

protected:
    // The middle of the polygon's bounding box placed at origin.
    static VT51::TPoint BoxCentre(const TPoly& polygon, const VT51::TVec2& origin);
    // For derived hit tests: the point, as a float position, inside the polygon placed at origin.
    bool PointInTouchPolygon(const VT51::TPoint& point, const VT51::TVec2& origin) const;

private:
    VT51::TVec2 mPosition;
    int mLayer = 0;
    bool mHighlighted = false;
    VT51::TPoint mControlPoint{-1, -1};
    TPoly mTouchPolygon;
    TPointerVisual mCheckMarks;
    bool mPointed = false;
    VT51::TColor mDebugColor;
};
