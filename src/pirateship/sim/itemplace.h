// TPSItemPlace: one place on the centre counter where the cook puts a finished dish and the
// heroine or her apprentice picks it up. Every dish arrives with one quality heart (none while
// a tutorial denies hearts) and loses it when it waits longer than the decay time; the fresh
// box upgrade lengthens that time and, from its second level on, keeps the heart for good.
//
// A level has place 101 alone or, with the item-place upgrade, places 201 and 202; each reads
// its element "item_place<number>" of "config/pirate_ship/o_main_center.xml".
#pragma once

#include <array>
#include <memory>

#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"

class TPSItem;

class TPSItemPlace : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_main_center.xml";

    explicit TPSItemPlace(int number);
    ~TPSItemPlace() override;

    // The places a level stands: 101 alone, or 201 and 202 with the item-place upgrade (0: none).
    static std::array<int, 2> Numbers(bool twoPlaces)
    {
        return twoPlaces ? std::array<int, 2>{201, 202} : std::array<int, 2>{101, 0};
    }

    int GetObjectID() const override { return kPsObjectItemPlace; }
    // Reads the counter file: touch area, decay times, the place's position, control point,
    // layer, check marks and fresh-box offset. A missing file or element keeps zeros, with a
    // debug line.
    void Init() override;
    void Update(float dt) override;
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    void DrawTouchAreas() override;
    // The dish and the fresh box (the shop's preview dims them).
    void SetTint(VT51::TColor tint) override;
    // The dish one layer up, the fresh box ten up and the check marks above both.
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The dish arrives with one heart (none while hearts are denied); the decay timer restarts
    // whether or not the picture takes it.
    bool SetItem(TPSItemInfo item) override;
    // The dish without its plate: the plate stays part of the picture, not of what is handed on.
    TPSItemInfo GetItem() override;

    // The fresh box level: 0 none; 1 and up show the box and use the upgraded decay time; from 2
    // on a dish keeps its heart.
    void Upgrade(unsigned int level);

    // Where the fresh box of the place stands and its layer, as the counter file places the
    // place (zeros without its element): where a level draws it, for the shop's look of a box.
    struct TBoxPlacement
    {
        VT51::TVec2 at;
        int layer = 0;
    };
    static TBoxPlacement BoxPlacement(int number);

    void SetDenyHeart(bool deny) { mDenyHeart = deny; }

    int GetNumber() const { return mNumber; }
    float GetDecayTimer() const { return mDecayTimer; }
    float GetDecayInterval() const { return mDecayInterval; }
    unsigned int GetUpgradeLevel() const { return mUpgradeLevel; }
    TPSItem& GetDishPicture() { return *mDish; }
    const VT51::TSpritePtr& GetBoxSprite() const { return mBox; }

private:
    // The fresh box lies ten layers over its place.
    static constexpr int kBoxAbove = 10;
    // Hearts are lost from the second fresh-box level on no more.
    static constexpr unsigned int kKeepHeartLevel = 2;
    // The heart starts pulsing this many seconds before it is lost.
    static constexpr float kPulseWarning = 5.0f;

    std::unique_ptr<TPSItem> mDish;
    VT51::TSpritePtr mBox;
    int mNumber;
    TBounds mTouchArea;
    float mDecayInterval = 0.0f;
    float mBaseDecayTime = 0.0f;
    float mUpgradedDecayTime = 0.0f;
    float mDecayTimer = 0.0f;
    VT51::TVec2 mBoxOffset;
    unsigned int mUpgradeLevel = 0;
    bool mDenyHeart = false;
};
