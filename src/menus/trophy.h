// TTrophyObject: one medal on the medals board ("TrophyObject"), described by a section of a
// trophy file (normally config/trophy.xml, root "trophy_holder"; the window's style keys
// "config", "section" and "rollover" choose it). The section's attributes give the awarded and
// disabled pictures ("tex_awarded", "tex_disabled"), the centre ("position"), the rollover
// place and label ("rollover_position", "rollover_text") and the medal ("index", 0..34); its
// child "bbox" holds the outline's points as attribute pairs.
//
// States: 0 not earned (the disabled picture), 1 earned but not shown yet (the awarded picture
// fades in additively over the disabled one along the curve "alpha" of
// config/curves/fx_medal_showing.xml, on the menu clock), 2 earned and shown (the awarded
// picture; entering it marks the medal shown in the player's progress and saves it).
//
// A section or file that is missing gives state 0 with nothing drawn (a missing picture only
// draws nothing); an index outside the medal flags counts as not earned and is never written.
#pragma once

#include <memory>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/window.h"
#include "toolkit/geometry.h"

class TBezierFunctionUnion;

class TTrophyObject : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TTrophyObject, VT51::TWindow)

public:
    static constexpr const char* kTypeName = "TrophyObject";
    static constexpr const char* kFadeCurve = "config/curves/fx_medal_showing.xml";

    enum eState
    {
        kNotEarned = 0,
        kShowing = 1,
        kShown = 2
    };

    TTrophyObject();
    ~TTrophyObject() override;

    void Init(VT51::TWindowStyle& style) override;
    // Sizes the window to the awarded picture, centred on the section's position.
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    // The fade-in of state 1; always answers true (state 2 stops the task).
    bool OnTaskAnimate() override;

    void SetState(eState state);
    eState GetState() const { return mState; }
    int GetMedalIndex() const { return mMedalIndex; }
    const VT51::TPoint& GetPosition() const { return mPosition; }
    const VT51::TPoint& GetRolloverPosition() const { return mRolloverPosition; }
    const VT51::str& GetRolloverText() const { return mRolloverText; }
    const VT51::str& GetRolloverWindow() const { return mRolloverWindow; }
    const TPoly& GetBoundingPolygon() const { return mBoundingPolygon; }
    const VT51::TSpritePtr& GetAwardedSprite() const { return mAwardedSprite; }
    const VT51::TSpritePtr& GetDisabledSprite() const { return mDisabledSprite; }

    // The medal flags of the current progress; false (and nothing written) for an index
    // outside them or without progress.
    static bool IsMedalEarned(int index);
    static bool IsMedalShown(int index);
    static void MarkMedalShown(int index);

private:
    void ReadSection(const VT51::TiXmlElement& section);

    VT51::TSpritePtr mAwardedSprite;
    VT51::TSpritePtr mDisabledSprite;
    unsigned mHalfWidth = 0;
    unsigned mHalfHeight = 0;
    VT51::TPoint mPosition;
    VT51::TPoint mRolloverPosition;
    TPoly mBoundingPolygon;
    VT51::str mRolloverText;
    VT51::str mRolloverWindow;
    eState mState = kNotEarned;
    int mMedalIndex = -1;
    std::unique_ptr<TBezierFunctionUnion> mFade;
};
