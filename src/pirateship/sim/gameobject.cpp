/*
 * Holds the state and helpers that the restaurant's objects share: position, layer, item, check
 * marks and touch boxes. Derived classes override the setters to move their own sprites and then
 * call the base version, which keeps the check marks in step. InitBBox reads a touch area relative
 * to an origin, and HitBBox and DrawBBox take that origin as an offset, so one box can be tested
 * anywhere.
 */
#include "pirateship/sim/gameobject.h"

#include <algorithm>

#include "ox/xml.h"
#include "toolkit/spriteholder.h"
#include "toolkit/touchframe.h"

using namespace VT51;

TPSGameObject::TPSGameObject() : mTouchAreaColor(touchframe::RandomColor()) {}

TPSGameObject::~TPSGameObject() = default;

void TPSGameObject::SetLayer(int layer)
{
    mCheckMarks.SetLayer(layer);
    mLayer = layer;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

bool TPSGameObject::SetItem(TPSItemInfo item)
{
    mItem = item;
    return true;
}

void TPSGameObject::SetPosition(const TVec2& position)
{
    mCheckMarks.SetPosition(position);
    mPosition = position;
}

void TPSGameObject::SetPointer(bool on, int number)
{
    // The number matters only when switching on; switching off resets the marks.
    mPointed = on;
    if (on)
        mCheckMarks.SetQueueNumber(number);
    else
        mCheckMarks.Reset();
}

void TPSGameObject::InitPointers(const TiXmlElement* element)
{
    if (element)
        mCheckMarks.Init(element->FirstChildElement(str("checkmarks")));
}

void TPSGameObject::InitBBox(const TiXmlElement* element, TBounds& bounds)
{
    if (!element)
        return;
    bool first = true; // the call's first pair starts the box afresh
    // The loop steps by two and needs a partner for each x, so an odd last attribute is dropped.
    for (const TiXmlAttribute* x = element->FirstAttribute(); x && x->Next(); x = x->Next()->Next())
    {
        double px = 0.0, py = 0.0;
        // A value that is not a number leaves the 0.0 set above.
        x->QueryDoubleValue(&px);
        x->Next()->QueryDoubleValue(&py);
        const TVec2 point{float(px), float(py)};
        if (first)
        {
            // Without this start the default zeros would stretch the box to the origin: points
            // (10, 40) and (30, 20) must give left 10, right 30, top 20, bottom 40.
            bounds.left = bounds.right = point.x;
            bounds.top = bounds.bottom = point.y;
            first = false;
        }
        bounds.left = std::min(bounds.left, point.x);
        bounds.right = std::max(bounds.right, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.bottom = std::max(bounds.bottom, point.y);
        bounds.points.push_back(point);
    }
}

bool TPSGameObject::HitBBox(const TPoint& point, const TVec2& offset, const TBounds& bounds)
{
    const float x = float(point.x), y = float(point.y);
    // The strict comparisons mean that a box never filled in, all zeros, cannot be hit.
    return y > offset.y + bounds.top && y < offset.y + bounds.bottom && x < offset.x + bounds.right &&
           x > offset.x + bounds.left;
}

void TPSGameObject::DrawBBox(const TVec2& offset, const TBounds& bounds) const
{
    touchframe::Draw(int(offset.x + bounds.left), int(offset.y + bounds.top), int(offset.x + bounds.right),
                     int(offset.y + bounds.bottom), mTouchAreaColor);
}
