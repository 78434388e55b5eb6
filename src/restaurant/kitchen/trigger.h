// TLRTrigger: an order button, used by walking there: while active, the heroine's use fires the
// ordered event with the button's product (its source "product"). The granny cooks put one
// beside their table per product they make; every stove has one as its quality trigger. Nothing
// can be taken from it, and an inactive one can be neither hit nor used.
//
// TLRButton: a tap area that the level clicks at once (the heroine does not walk there); while
// active, a click fires the click event with the button itself. Its picture (the element's
// "texture", none without it) shows only while it is active, where the area can be tapped.
#pragma once

#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/source.h"
#include "toolkit/event.h"

class TLRTrigger : public TLRSource
{
public:
    eObjectID GetObjectID() const override { return kObjTrigger; }
    bool IsObjectID(eObjectID id) const override { return id == kObjTrigger || id == kObjSource; }
    bool HitTest(const VT51::TPoint& point) override { return mActive && TLRSource::HitTest(point); }
    eProduct Take() override { return kProductNone; }

    virtual void SetActive(bool active) { mActive = active; }
    virtual bool Active() const { return mActive; }
    // Whoever takes the ordered event has no room for one more now (a cook with a full order
    // list): a visit then is refused rather than lost.
    void SetFull(bool full) { mFull = full; }
    bool IsFull() const { return mFull; }
    // Fires the ordered event while active, also when a tutorial step locks the button.
    virtual void Interact();

    // Subscribers are called in subscription order; the event owns their delegates.
    TEvent1<void, eProduct> mOrdered;

private:
    bool mActive = false;
    bool mFull = false;
};

class TLRButton : public TLRObject
{
public:
    TLRButton();
    ~TLRButton() override;

    eObjectID GetObjectID() const override { return kObjButton; }
    bool IsObjectID(eObjectID id) const override { return id == kObjButton; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    bool HitTest(const VT51::TPoint& point) override { return mActive && TLRObject::HitTest(point); }
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    virtual void SetActive(bool active);
    virtual bool Active() const { return mActive; }
    // Fires the click event while active.
    virtual void Click();

    const VT51::TSpritePtr& GetPicture() const { return mPicture; }

    TEvent1<void, TLRButton*> mClicked;

private:
    VT51::TSpritePtr mPicture;
    bool mActive = false;
};
