// TSHShopObject: an upgrade's look in the shop room, a sprite of the sprite holder placed and
// layered from the upgrade's element of the shop file, or, for a thing of the level's room, from
// the interior file's element that places it in the level (TSHUpgrades::msPlaces). State 0 shows the base look dimmed, 1 the
// blink look at full brightness (the button is hovered or disabled), 2 the bought look; 3 (from
// construction) shows nothing yet. TSHCounters (counters.h) is the counters' variant with a
// second sprite. The upgrade list owns the objects; the buttons and purchases switch them.
#pragma once

#include "ox/color.h"
#include "ox/sprite.h"
#include "ox/texture.h"
#include "ox/vectors.h"

class TSHLevelThingLooks;

class TSHShopObject
{
public:
    explicit TSHShopObject(int id);
    virtual ~TSHShopObject();
    TSHShopObject(const TSHShopObject&) = delete;
    TSHShopObject& operator=(const TSHShopObject&) = delete;

    virtual void Update(float dt);
    virtual void SetLayer(int layer);
    virtual void SetPosition(const VT51::TVec2& position);
    virtual void SetState(int state);
    virtual void Init();
    virtual void SetTint(VT51::TColor tint);
    virtual void BlinkUpdate(float dt);
    // The base look shows nothing: the room of the level before lacks the thing it would show.
    void ClearBaseLook();
    // The preview stands the level's own thing for this step: the look shows only while lit or
    // once bought in this visit, never what the room has already (no base look, nothing owned).
    void LeaveRestingLookToPreview();
    // The step is the player's already: the bought look, or nothing when the preview shows it.
    void ShowOwned();
    // For a step whose resting look is the preview's: the preview builds the thing lit and bought
    // too, so the object shows no picture of its own at all and tells the preview when its look
    // is lit or rests.
    void ShowLevelThingIn(TSHLevelThingLooks* preview);
    bool RestingLookInPreview() const { return mRestingLookInPreview; }

    int GetId() const { return mId; }
    int GetState() const { return mState; }
    int GetCost() const { return mCost; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

protected:
    int mId;
    int mState = 3;
    VT51::TTexturePtr mTextures[3];
    int mCost = 0;
    VT51::TSpritePtr mSprite;
    bool mRestingLookInPreview = false;
    TSHLevelThingLooks* mPreview = nullptr;
};
