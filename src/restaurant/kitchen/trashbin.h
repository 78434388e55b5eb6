// TLRTrashbin: where the heroine gets rid of what she holds. A tap empties her hands with a
// first-chance rule: an item that only belongs in the bin (a dirty dish, a skewer, burnt food)
// next to something else goes alone, and a further tap throws the rest. Thrown food costs a
// penalty; dirty dishes and skewers are free. Every throw plays a sound and steps the bin's
// picture (one frame per fill step, then its timeline "main").
// Object file "o_trashbin", keys "texture" (an animation) and "name".
#pragma once

#include <utility>

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"

class TLRTrashbin : public TLRObject
{
public:
    static constexpr const char* kThrowSound = "audio/sfx/game/ketta_throw_out";

    TLRTrashbin();
    ~TLRTrashbin() override;

    eObjectID GetObjectID() const override { return kObjTrashbin; }
    bool IsObjectID(eObjectID id) const override { return id == kObjTrashbin; }
    const VT51::str& GetName() const override { return mName; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    void SetTint(const VT51::TColor& color) override;
    // Never while locked; the bin's touch area, or a picture drawn beside it that is a bin too.
    bool HitTest(const VT51::TPoint& point) override;
    // A picture of the room that a player takes for part of the bin (the recycling bin beside
    // it): a tap on it is a tap on the bin. Not owned; null for none.
    void SetBesidePicture(VT51::TSpritePtr picture) { mBeside = std::move(picture); }

    // Exactly one product that only belongs in the bin.
    static bool FirstChanceDrop(const TLROrder& order);
    // Everything but a lone dirty plate, dirty glass or skewer costs a penalty.
    static bool IsPenalized(const TLROrder& order);
    // Which of the two hands the first-chance rule empties (an empty hand never counts as thrown):
    // the same choice for a visit and for the plan of a queued one. While a lesson leads, only
    // what belongs in the bin goes.
    static std::pair<bool, bool> HandsThrown(const TLROrder& first, const TLROrder& second);
    // Throws away what the first-chance rule lets go of the two hands; true when anything went.
    bool PutItems(TLRDish& first, TLRDish& second);

    const VT51::TAnimatedSpritePtr& GetPicture() const { return mPicture; }

private:
    void StepPicture();

    VT51::str mName;
    VT51::TAnimatedSpritePtr mPicture;
    VT51::TSpritePtr mBeside;
};
