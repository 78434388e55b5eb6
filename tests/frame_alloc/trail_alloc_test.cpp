// A flying picture leaves a trail piece on every frame, and each piece leaves its pool a few
// frames later: once the trail has formed, the flight's frames make and delete pieces (their
// objects, their sprites, their places in the pools and the overlay) without touching the heap;
// so do a working machine's particles.
#include <gtest/gtest.h>

#include <memory>

#include "ox/sprite.h"
#include "support/alloc_counter.h"
#include "support/fake_time.h"
#include "toolkit/curveeffects.h"
#include "toolkit/drinkeffects.h"
#include "toolkit/flights.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/timer.h"

namespace {

using VT51::TVec2;
using VT51::test::TAllocationCount;

// The overlay and the game timer; no resource manager, so the pictures are none and no name is
// looked up (what a lookup costs is the asset table's, not the trail's).
class TrailAllocations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSpriteHolder::Create();
        mTimer = std::make_unique<TTimer>();
        GetShellLink().gameTimer = mTimer.get();
    }
    void TearDown() override
    {
        TStorage<TFxFlyImage>::DestroyAll();
        TStorage<TFxMoution>::DestroyAll();
        TStorage<TVLFXColoredParticle>::DestroyAll();
        GetShellLink() = TShellLink();
        mTimer.reset();
        TSpriteHolder::Delete();
    }
    // A scene frame at 60 a second: the pools as the levels go through them, then the overlay.
    void Frame()
    {
        mTime.Advance(16);
        mTimer->Update();
        TStorage<TFxMoution>::ForEach(&TFxMoution::Update);
        TStorage<TFxMoution>::Remove();
        TStorage<TFxFlyImage>::ForEach(&TFxFlyImage::Update);
        TStorage<TFxFlyImage>::Remove();
        TSpriteHolder::GetInstance()->Draw();
    }

    VT51::Testing::TFakeTime mTime{1000};
    std::unique_ptr<TTimer> mTimer;
};

TEST_F(TrailAllocations, AFlightsFramesAllocateNothingOnceItsTrailHasFormed)
{
    // About 1200 pixels at 600 a second: two seconds of flight.
    new TFxFlyImage("restaurants/common/items/star", TVec2(100, 700), TVec2(1000, -100), VT51::str(), VT51::str(),
                    nullptr, 0, 0.0f);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    ASSERT_EQ(TStorage<TFxFlyImage>::mHolder.size(), 1u);
    const size_t piecesFormed = TStorage<TFxMoution>::mHolder.size();
    EXPECT_GE(piecesFormed, 2u) << "the trail is a few pieces long";

    constexpr int kFrames = 60;
    size_t allocations = 0;
    // A piece that leaves gives its memory and its sprite to the next, so the first piece's place
    // shows a piece that left as a gap or as a piece made anew (its alpha up again).
    const TFxMoution* firstPiece = *TStorage<TFxMoution>::mHolder.begin();
    float firstPieceAlpha = firstPiece->GetSprite()->mDrawSpec.mAlpha;
    bool firstPieceLeft = false;
    {
        TAllocationCount count;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            Frame();
            if (TStorage<TFxMoution>::mHolder.count(firstPiece) == 0)
            {
                firstPieceLeft = true;
                continue;
            }
            const float alpha = firstPiece->GetSprite()->mDrawSpec.mAlpha;
            firstPieceLeft = firstPieceLeft || alpha > firstPieceAlpha;
            firstPieceAlpha = alpha;
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    ASSERT_EQ(TStorage<TFxFlyImage>::mHolder.size(), 1u) << "still flying";
    EXPECT_EQ(TStorage<TFxMoution>::mHolder.size(), piecesFormed) << "one piece comes as one goes";
    EXPECT_TRUE(firstPieceLeft) << "pieces came and went";
    // The overlay holds the flight's picture and the pieces, no piece that has left.
    EXPECT_EQ(TSpriteHolder::GetInstance()->GetSprites().size(), piecesFormed + 1);
}

// A working cola machine emits a frost particle every few frames; each plays its curves and
// leaves (here at once: without curve files a player is complete from the start).
TEST_F(TrailAllocations, AMachinesParticlesAllocateNothingOnceSomeHaveComeAndGone)
{
    const auto emitAndUpdate = [] {
        fx::FrostParticle(TVec2(300, 200), TVec2(-10, 10), TVec2(-5, 5), 120);
        TStorage<TVLFXColoredParticle>::ForEach(&TVLFXColoredParticle::Update);
        TStorage<TVLFXColoredParticle>::Remove();
    };
    for (int frame = 0; frame < 5; ++frame)
        emitAndUpdate();
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int frame = 0; frame < 60; ++frame)
            emitAndUpdate();
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(TStorage<TVLFXColoredParticle>::mHolder.empty()) << "each particle left";
    EXPECT_TRUE(TSpriteHolder::GetInstance()->GetSprites().empty());
}

TEST_F(TrailAllocations, ASpareSpriteComesBackAsNew)
{
    VT51::TSpritePtr sprite = fx::OverlaySprite(7, VT51::str());
    sprite->mDrawSpec.mAlpha = 0.25f;
    sprite->mDrawSpec.mBlendMode = 2;
    sprite->SetVisible(false);
    VT51::TSprite* const kept = sprite.get();
    const size_t spares = fx::SpareCount(); // the spares are the process's
    fx::ReleaseSprite(sprite);
    ASSERT_EQ(fx::SpareCount(), spares + 1) << "no more than kSpareSprites are kept";
    EXPECT_TRUE(TSpriteHolder::GetInstance()->GetSprites().empty());

    const VT51::TSpritePtr again = fx::OverlaySprite(3, VT51::str());
    EXPECT_EQ(again.get(), kept) << "the last one kept";
    EXPECT_EQ(fx::SpareCount(), spares);
    EXPECT_EQ(again->GetLayer(), 3);
    EXPECT_TRUE(again->IsVisible());
    EXPECT_EQ(again->mDrawSpec.mAlpha, 1.0f);
    EXPECT_EQ(again->mDrawSpec.mBlendMode, 0) << "the overlay's alpha blending, as for a new sprite";
    EXPECT_EQ(TSpriteHolder::GetInstance()->GetSprites().size(), 1u);
}

TEST_F(TrailAllocations, SpritesHeldElsewhereOrWithChildrenAreNotKept)
{
    VT51::TSpritePtr shared = fx::OverlaySprite(1, VT51::str());
    const VT51::TSpritePtr otherHolder = shared;
    VT51::TSpritePtr parent = fx::OverlaySprite(1, VT51::str());
    parent->AddChild(VT51::TSprite::Create(2));
    const size_t spares = fx::SpareCount();
    fx::ReleaseSprite(shared);
    fx::ReleaseSprite(parent);
    EXPECT_EQ(fx::SpareCount(), spares);
}

} // namespace
