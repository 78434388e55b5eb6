// TPSColaSt: a cola tap of the pirate-ship kitchen. A visit to an empty tap starts a glass
// filling; after the fill time the tap holds one cola (code 5) until a visitor takes it, and is
// empty again. While it fills a stream flows and frosty particles rise; a full glass throws six
// snowflakes. Cola with ice also needs the ice supply station; the tap itself pours plain cola.
//
// The level makes one tap or two by the cola upgrade: "level_1" (with the barrel) at level 0,
// "level_2_left" (barrel) and "level_2_right" at 1, "level_3_left" (barrel) and
// "level_3_right" at 2; each names an element of "config/pirate_ship/o_cola_st.xml".
//
//   TPSColaSt tap(true, "level_1");
//   tap.AquireKettaItem(first, second, false);             // starts filling
//   if (tap.GetItem().code == 5) tap.SetItem({});           // the glass is taken
#pragma once

#include <list>
#include <memory>

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/timer.h"

class TGlowBlink;
class TSynchroAnimatedSprite;

class TPSColaSt : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_cola_st.xml";
    static constexpr const char* kWorkSound = "audio/sfx/game/work_cola";
    static constexpr int kCola = 5;
    static constexpr int kColaWithIce = 6;

    enum eState
    {
        kStateEmpty = 0,
        kStateFilling = 1,
        kStateReady = 2,
    };

    // The tap of the named element; the barrel stands beside the tap the level highlights.
    TPSColaSt(bool barrel, const VT51::str& element);
    ~TPSColaSt() override;

    int GetObjectID() const override { return kPsObjectColaSt; }
    // The tap reads its element in its own Init; the base's stays empty.
    using TPSGameObject::Init;
    // Reads the named element of the tap file and builds the sprites; a missing file or element
    // leaves zeros (ready at the first update), with a debug line.
    void Init(const VT51::str& element);
    // No guard: the state's entry actions run even when it does not change.
    void SetState(int state);
    int GetState() const { return mState; }

    // The blinking, and while filling the particles and the fill timer.
    void Update(float dt) override;
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // Barrel on the layer, tap one up, speed icon three up, check marks four up; the stream
    // keeps its own layer whatever the tap's.
    void SetLayer(int layer) override;
    // The argument is not looked at: an empty tap starts filling, a ready one is emptied (the
    // glass has been taken); a filling tap answers false.
    bool SetItem(TPSItemInfo item) override;
    void SetPosition(const VT51::TVec2& position) override;
    // Starts an empty tap filling (a trial only answers that it would); the hands stay as they
    // are: the glass is taken later through GetItem and SetItem.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    // Tints the tap only.
    void SetTint(VT51::TColor tint) override;
    bool IsAIReady() override { return mState == kStateEmpty; }
    // A busy tap already covers one cola and one cola with ice of the apprentice's list.
    void FilterApprenticeList(std::vector<int>& codes) override;
    void HighLight(bool on) override;
    void DrawTouchAreas() override;

    bool HasBarrel() const { return mBarrel; }
    bool IsHighlighted() const { return mHighlighted; }
    float GetFillTime() const { return mFillTime; }
    float GetFillTimer() const { return mFillTimer; }
    const VT51::TAnimatedSpritePtr& GetTapSprite() const { return mTap; }
    const std::shared_ptr<TSynchroAnimatedSprite>& GetTapGlow() const { return mTapGlow; }
    const VT51::TSpritePtr& GetBarrelSprite() const { return mBarrelSprite; }
    const VT51::TSpritePtr& GetBarrelGlow() const { return mBarrelGlow; }
    const VT51::TAnimatedSpritePtr& GetFlowSprite() const { return mFlow; }
    const VT51::TSpritePtr& GetSpeedIcon() const { return mSpeedIcon; }

private:
    void EmitParticle();

    std::shared_ptr<TSynchroAnimatedSprite> mTapGlow;
    VT51::TAnimatedSpritePtr mTap;
    VT51::TSpritePtr mBarrelSprite;
    VT51::TSpritePtr mBarrelGlow;
    TBounds mTouchArea;
    int mState = kStateEmpty;
    TTimeInterval mParticleInterval;
    VT51::TVec2 mParticleOffset;
    VT51::TVec2 mParticleRangeX; // lowest, highest
    VT51::TVec2 mParticleRangeY;
    float mFillTime = 0.0f;
    float mFillTimer = 0.0f;
    std::unique_ptr<TGlowBlink> mBlink;
    bool mHighlighted = false;
    bool mBarrel = false;
    VT51::TVec2 mGlassOffset;
    VT51::TVec2 mEffectOffset;
    VT51::TAnimatedSpritePtr mFlow;
    int mFlowLayer = 0;
    VT51::TVec2 mFlowOffset;
    VT51::TSpritePtr mSpeedIcon;
    int mSpeedIconLayerOffset = 3;
    VT51::TVec2 mSpeedIconOffset;
};
