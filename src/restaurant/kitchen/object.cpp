/*
 * Gives level objects their shared placement, tap test and check marks. Init reads the touch
 * polygon, the marks and the control point, and SetupPos then places the object through the
 * virtual setters, so that the sprites of derived classes move with it. The polygon stays relative
 * to the object; the hit test and the touch centre apply the position when they are asked.
 */
#include "restaurant/kitchen/object.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/spriteholder.h"
#include "toolkit/strutils.h"
#include "toolkit/touchframe.h"

using namespace VT51;

TLRObject::TLRObject()
{
    mDebugColor = touchframe::RandomColor();
}

void TLRObject::Init(const TiXmlElement* level, const TiXmlElement* /*root*/)
{
    if (!level)
    {
        oxWriteDbg(
            str::getFormatted("Warning: %s: no level element in its object file: never hit, used from cell (0, 0)",
                              TTags<eObjectID>::getTag(GetObjectID())));
        // Replaces the (-1, -1) the object was constructed with; the touch polygon stays empty.
        mControlPoint = TPoint(0, 0);
        return;
    }
    if (const TiXmlElement* bbox = level->FirstChildElement(str("bbox")))
        mTouchPolygon.Load(bbox);
    InitPointers(level);
    mControlPoint = str_utils::strToPoint(kitchen::AttributeText(level, "control_pnt"), TPoint(0, 0));
}

void TLRObject::InitPointers(const TiXmlElement* level)
{
    if (level)
        mCheckMarks.Init(level->FirstChildElement(str("checkmarks")));
}

void TLRObject::SetupPos(const TiXmlElement* level)
{
    SetPosition(kitchen::AttributeVec2(level, "pos"));
    SetLayer(kitchen::AttributeInt(level, "layer"));
}

bool TLRObject::PointInTouchPolygon(const TPoint& point, const TVec2& origin) const
{
    // The point is moved into the polygon's own coordinates: for an object at (100, 50) a tap at
    // (110, 70) is tested as (10, 20).
    return math::PointInPolygon(TVec2(float(point.x), float(point.y)) - origin, mTouchPolygon);
}

TPoint TLRObject::BoxCentre(const TPoly& polygon, const TVec2& origin)
{
    const TFRect box = polygon.GetBoundingBox();
    // A box from 0 to 40 placed at 100 gives 120; fractions are cut off by the conversion to int.
    return TPoint(int(origin.x + (box.left + box.right) / 2), int(origin.y + (box.top + box.bottom) / 2));
}

const str& TLRObject::GetName() const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const str kNone;
    return kNone;
}

TPoint TLRObject::GetTouchCentre() const
{
    return BoxCentre(mTouchPolygon, mPosition);
}

bool TLRObject::HitTest(const TPoint& point)
{
    return !mLocked && PointInTouchPolygon(point, mPosition);
}

bool TLRObject::HitTestUnlocked(const TPoint& point)
{
    const bool locked = mLocked;
    mLocked = false;
    // The virtual call keeps a derived class's own hit test in use; the lock is lifted only around
    // it and then put back as it was.
    const bool hit = HitTest(point);
    mLocked = locked;
    return hit;
}

void TLRObject::SetPointer(bool on, int number)
{
    mPointed = on;
    if (on)
        mCheckMarks.SetQueueNumber(number);
    else
        mCheckMarks.Reset();
}

void TLRObject::SetLayer(int layer)
{
    mCheckMarks.SetLayer(layer);
    mLayer = layer;
    // Overrides move their sprites to the new layer before calling this base method, so the
    // request to sort again comes after the change.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

void TLRObject::SetPosition(const TVec2& position)
{
    mCheckMarks.SetPosition(position);
    mPosition = position;
}

void TLRObject::DrawBBox(const TVec2& offset, const TPoly& polygon) const
{
    const TFRect box = polygon.GetBoundingBox();
    touchframe::Draw(int(box.left + offset.x), int(box.top + offset.y), int(box.right + offset.x),
                     int(box.bottom + offset.y), mDebugColor);
}
