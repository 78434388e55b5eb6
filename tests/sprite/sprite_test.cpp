// Sprite trees: drawing order by layer, hidden subtrees, depth, spec composition, bounds and
// hit tests, adoption rules and the live-sprite count.
#include "ox/drawspec.h"
#include "ox/platform.h"
#include "ox/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VT51 {
namespace {

// A texture that records each draw (its name and the spec) instead of drawing.
class TRecordingTexture : public TTexture
{
    OX_CLASS(TRecordingTexture, TTexture)

    TRecordingTexture(std::string name, std::vector<std::string>* log, uint32_t width = 10, uint32_t height = 10)
        : mName(std::move(name)), mLog(log), mWidth(width), mHeight(height)
    {
        // There is no file behind this texture, so it counts as loaded from the start.
        SetStatus(kLoaded);
    }

    using TTexture::DrawSprite;
    // The using declaration above keeps the base's other DrawSprite overloads visible, which this
    // override would otherwise hide.
    void DrawSprite(const TDrawSpec& spec) override
    {
        // The log may be null, as in the tests that measure rectangles or hits and draw nothing.
        if (mLog)
            mLog->push_back(mName);
        mLastSpec = spec;
    }
    void CopyPixels(int, int, const TRect*, const TTexturePtr&) override {}
    bool Lock(TColor32**, uint32_t*, ELockModes) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override { return mWidth; }
    uint32_t GetHeight() override { return mHeight; }
    str GetName() override { return str(mName.c_str()); }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const str&, float) override { return false; }
    bool GetUV(float[4], bool&) override { return false; }

    // Overwritten by each draw, so it holds the spec of the latest one, after the parents' specs
    // were applied.
    TDrawSpec mLastSpec;

private:
    std::string mName;
    // Not owned: the log has to outlive the texture. The fixture's log does, because the sprites
    // are locals of the test body.
    std::vector<std::string>* mLog;
    uint32_t mWidth, mHeight;
};

class SpriteTest : public ::testing::Test
{
protected:
    // A sprite on the layer whose texture logs its name when drawn.
    TSpritePtr Make(const std::string& name, int layer)
    {
        // Textures made here share the fixture's log, so the order of its names is the drawing
        // order across the whole tree.
        return TSprite::Create(layer, std::make_shared<TRecordingTexture>(name, &mLog));
    }
    std::vector<std::string> DrawTree(const TSpritePtr& root, int depth = -1)
    {
        // Clearing first makes each result stand for one draw, so a test can draw the same tree
        // repeatedly. A depth of -1 sets no limit.
        mLog.clear();
        root->Draw(TDrawSpec(), depth);
        return mLog;
    }
    using Names = std::vector<std::string>;

    std::vector<std::string> mLog;
};

TEST_F(SpriteTest, ChildrenBelowLayerZeroDrawUnderTheParentTheRestOver)
{
    TSpritePtr parent = Make("parent", 0);
    // The first pair is spelled out so that the list's element type can be deduced; the other
    // braces then convert to it. The layers are added out of order to show that AddChild sorts.
    for (auto [name, layer] : {std::pair{"1", 1}, {"-1", -1}, {"0", 0}, {"-2", -2}})
        parent->AddChild(Make(name, layer));
    // Layer 0 belongs to the upper group: the child on 0 is drawn after its parent, not before.
    EXPECT_EQ(DrawTree(parent), (Names{"-2", "-1", "parent", "0", "1"}));
}

TEST_F(SpriteTest, EqualLayersKeepTheOrderTheyWereAddedIn)
{
    // A parent without a texture logs nothing, so the results below list the children alone.
    TSpritePtr parent = TSprite::Create(0);
    TSpritePtr a = Make("a", 3), b = Make("b", 3), c = Make("c", 1);
    parent->AddChild(a);
    parent->AddChild(b);
    parent->AddChild(c);
    EXPECT_EQ(DrawTree(parent), (Names{"c", "a", "b"}));

    c->SetLayer(5);
    EXPECT_EQ(DrawTree(parent), (Names{"a", "b", "c"})) << "the re-sort keeps a before b";
    // The list is a, b, c by now, so joining layer 3 leaves c behind the two already on it.
    c->SetLayer(3);
    EXPECT_EQ(DrawTree(parent), (Names{"a", "b", "c"})) << "equal layers stay in list order";
}

TEST_F(SpriteTest, LayerChangesAndUnsortedAdds)
{
    TSpritePtr parent = Make("parent", 0);
    TSpritePtr zero = Make("zero", 0), one = Make("one", 1), late = Make("late", -5);
    parent->AddChild(zero);
    parent->AddChild(one);
    // The second argument skips the sort. Although its layer is negative, the sprite at the end of
    // the list is drawn after the parent, so the position in the list counts as well as the layer
    // until the next sort.
    parent->AddChild(late, true);
    EXPECT_EQ(DrawTree(parent), (Names{"parent", "zero", "one", "late"})) << "an unsorted add waits at the end";
    parent->ResortSprites();
    EXPECT_EQ(DrawTree(parent), (Names{"late", "parent", "zero", "one"}));

    // The new layer is stored but the list stays late, zero, one.
    one->SetLayer(-10, true);
    EXPECT_EQ(DrawTree(parent), (Names{"late", "parent", "zero", "one"})) << "noResort leaves the list alone";
    // The layer is already -10, so this call changes nothing and does not make up for the skipped
    // sort. After noResort, a caller needs ResortSprites or a different layer value.
    one->SetLayer(-10);
    EXPECT_EQ(DrawTree(parent), (Names{"late", "parent", "zero", "one"})) << "an unchanged layer does not re-sort";
    // A real change sorts the whole list: -11, -5, 0. Both negative layers now come before the
    // parent.
    one->SetLayer(-11);
    EXPECT_EQ(DrawTree(parent), (Names{"one", "late", "parent", "zero"}));
}

TEST_F(SpriteTest, AdoptionMovesAChildBetweenParentsOnly)
{
    TSpritePtr first = TSprite::Create(0), second = TSprite::Create(0);
    TSpritePtr a = Make("a", 0), b = Make("b", 0);
    first->AddChild(a);
    first->AddChild(b);
    // The sprite is already a child of this parent, so the call leaves the list as it is.
    first->AddChild(a);
    EXPECT_EQ(DrawTree(first), (Names{"a", "b"})) << "re-adding a child does not move it to the end";

    // Adding to a new parent also takes the sprite out of the old parent's list, so it is never
    // drawn by both.
    second->AddChild(a);
    EXPECT_EQ(a->GetParent(), second.get());
    EXPECT_EQ(DrawTree(first), (Names{"b"}));
    // RemoveChild answers whether it removed something; a sprite that now belongs elsewhere is
    // left with its parent.
    EXPECT_FALSE(first->RemoveChild(a)) << "no longer a child";
    EXPECT_TRUE(second->RemoveChild(a));
    EXPECT_EQ(a->GetParent(), nullptr);

    first->RemoveChildren();
    EXPECT_TRUE(first->GetChildren().empty());
    // Emptying the list must also clear the children's link to the parent, or they would still
    // claim one that no longer lists them.
    EXPECT_EQ(b->GetParent(), nullptr);
}

TEST_F(SpriteTest, HiddenSpritesHideTheirSubtreeOnly)
{
    TSpritePtr root = Make("root", 0), branch = Make("branch", 1), leaf = Make("leaf", 1), sibling = Make("sibling", 2);
    root->AddChild(branch);
    root->AddChild(sibling);
    branch->AddChild(leaf);

    // The leaf keeps its own visible flag; it disappears because the walk does not enter a hidden
    // branch. Showing the branch again is therefore enough to bring it back.
    branch->SetVisible(false);
    EXPECT_EQ(DrawTree(root), (Names{"root", "sibling"}));
    branch->SetVisible(true);
    root->SetVisible(false);
    EXPECT_TRUE(DrawTree(root).empty());
}

TEST_F(SpriteTest, DepthLimitsHowFarDownTheTreeIsDrawn)
{
    TSpritePtr root = Make("root", 0), child = Make("child", 0), grandchild = Make("grandchild", 0);
    root->AddChild(child);
    child->AddChild(grandchild);
    // The depth counts levels below the sprite being drawn: 0 is the sprite alone, 1 adds its
    // children, and a negative value goes all the way down.
    EXPECT_EQ(DrawTree(root, 0), (Names{"root"}));
    EXPECT_EQ(DrawTree(root, 1), (Names{"root", "child"}));
    EXPECT_EQ(DrawTree(root, -1), (Names{"root", "child", "grandchild"}));
}

TEST_F(SpriteTest, ChildSpecsComposeWithTheParents)
{
    auto childTexture = std::make_shared<TRecordingTexture>("child", &mLog);
    TSpritePtr parent = TSprite::Create(0), child = TSprite::Create(0, childTexture);
    parent->AddChild(child);
    parent->mDrawSpec.mFlags = TDrawSpec::kMirrorHorizontal;
    parent->mDrawSpec.mBlendMode = 2;
    parent->mDrawSpec.mAlpha = 0.5f;
    parent->mDrawSpec.mTint = TColor(1, 0, 0, 1);
    // Row 2 of the matrix holds the translation, here (100, 50).
    parent->mDrawSpec.mMatrix[2] = TVec3(100, 50, 1);
    child->mDrawSpec.mFlags = TDrawSpec::kMirrorHorizontal;
    child->mDrawSpec.mAlpha = 0.5f;
    child->mDrawSpec.mTint = TColor(0, 1, 0, 1);
    child->mDrawSpec.mMatrix[2] = TVec3(10, 5, 1);

    DrawTree(parent);
    // A reference into the texture, which the local shared pointer keeps alive. The parent has no
    // texture, so this is the child's draw.
    const TDrawSpec& drawn = childTexture->mLastSpec;
    EXPECT_EQ(drawn.mFlags & TDrawSpec::kMirrorHorizontal, 0u) << "two mirrors cancel";
    EXPECT_EQ(drawn.mBlendMode, 2) << "an inherited blend mode comes from the parent";
    // Alphas multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(drawn.mAlpha, 0.25f);
    EXPECT_EQ(drawn.mTint.r, 0.0f);
    // Green tells the rules apart: multiplying the red and green tints would give 0 here, and
    // taking the parent's tint would too.
    EXPECT_EQ(drawn.mTint.g, 1.0f) << "the child keeps its own tint";
    TVec2 origin = TVec2(0, 0) * drawn.mMatrix;
    // The offsets add up to 100 + 10 and 50 + 5. The parent's mirror flag does not turn the
    // child's offset round, which would give 90.
    EXPECT_FLOAT_EQ(origin.x, 110.0f);
    EXPECT_FLOAT_EQ(origin.y, 55.0f);
}

TEST_F(SpriteTest, RectanglesCoverTheTextureQuadAndTheSubtree)
{
    TSpritePtr empty = TSprite::Create(0);
    // With nothing to cover, the rectangle is inside out, its minimum far above its maximum.
    // Taking the smaller and larger edges against a real rectangle then yields that rectangle
    // unchanged.
    EXPECT_EQ(empty->GetRect(TDrawSpec(), -1), TRect(10000000, 10000000, -10000000, -10000000));

    // A 10 x 20 image centred on (100, 50), and a hidden 4 x 4 child whose top-left corner
    // lies at (120, 60).
    TSpritePtr sprite = TSprite::Create(0, std::make_shared<TRecordingTexture>("s", nullptr, 10, 20));
    sprite->mDrawSpec.mMatrix[2] = TVec3(100, 50, 1);
    // Half the size on each side of the centre: 100 - 5 to 100 + 5 and 50 - 10 to 50 + 10.
    EXPECT_EQ(sprite->GetRect(TDrawSpec(), -1), TRect(95, 40, 105, 60));

    TSpritePtr child = TSprite::Create(0, std::make_shared<TRecordingTexture>("c", nullptr, 4, 4));
    // With this flag and the centre left at its default, the matrix positions the top-left corner
    // instead of the middle of the image.
    child->mDrawSpec.mFlags = TDrawSpec::kCenterGiven;
    child->mDrawSpec.mMatrix[2] = TVec3(20, 10, 1);
    child->SetVisible(false);
    sprite->AddChild(child);
    // The child covers (120, 60) to (124, 64) once the parent's offset is added, so the union
    // grows to the right and downwards.
    EXPECT_EQ(sprite->GetRect(TDrawSpec(), -1), TRect(95, 40, 124, 64)) << "hidden children count";
    EXPECT_EQ(sprite->GetRect(TDrawSpec(), 0), TRect(95, 40, 105, 60));

    // This moves the child away from the first sprite. Its rectangle is then relative to a parent
    // at the origin, and the empty parent's inside-out rectangle adds nothing to it.
    empty->AddChild(child);
    EXPECT_EQ(empty->GetRect(TDrawSpec(), -1), TRect(20, 10, 24, 14)) << "with one child: the child's rectangle";
}

// Half-open edges give a 10 x 20 image exactly 10 columns, 95 to 104, and 20 rows, 40 to 59, so
// neighbours that touch do not both take a point on the shared edge.
TEST_F(SpriteTest, HitTestsTakeTheLeftAndTopEdgesButNotTheRightAndBottom)
{
    TSpritePtr sprite = TSprite::Create(0, std::make_shared<TRecordingTexture>("s", nullptr, 10, 20));
    sprite->mDrawSpec.mMatrix[2] = TVec3(100, 50, 1); // rectangle (95, 40, 105, 60)
    struct
    {
        TPoint point;
        bool hit;
    } const cases[] = {
        {{95, 40}, true},   {{104, 59}, true}, {{100, 50}, true},  {{105, 50}, false},
        {{100, 60}, false}, {{94, 50}, false}, {{100, 39}, false}, {{105, 60}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(sprite->HitTest(c.point, TDrawSpec(), 0, -1), c.hit);
    }
    // Unlike GetRect, which includes hidden children, the hit test respects visibility.
    sprite->SetVisible(false);
    EXPECT_FALSE(sprite->HitTest(TPoint(100, 50), TDrawSpec(), 0, -1)) << "a hidden sprite never hits";
    EXPECT_FALSE(TSprite::Create(0)->HitTest(TPoint(0, 0), TDrawSpec(), 0, -1)) << "nothing to hit";
}

TEST_F(SpriteTest, DestroyingAParentFreesItsChildrenForNewParents)
{
    TSpritePtr child = Make("child", 0);
    {
        TSpritePtr parent = TSprite::Create(0);
        parent->AddChild(child);
        EXPECT_EQ(child->GetParent(), parent.get());
    }
    // The child outlives its parent because the test holds it too. The parent's destruction must
    // clear the link, or GetParent would return a dangling pointer and the adoption below would
    // start from it.
    EXPECT_EQ(child->GetParent(), nullptr);
    TSpritePtr other = TSprite::Create(0);
    other->AddChild(child);
    EXPECT_EQ(child->GetParent(), other.get());
}

TEST_F(SpriteTest, TheLiveCountIsPublishedInTheConfiguration)
{
    // Counts are compared with this starting value, so sprites that are alive for other reasons do
    // not disturb the test.
    const int before = TSprite::GetLiveCount();
    TSpritePtr a = TSprite::Create(0), b = TSprite::Create(0), c = TSprite::Create(0);
    a->AddChild(b);
    b.reset(); // still held by a
    c.reset();
    // Three were created and c is gone. Dropping the handle to b frees nothing, since its parent
    // still owns it.
    EXPECT_EQ(TSprite::GetLiveCount(), before + 2);
    // The last event before this check was a destruction, so the published value has to follow
    // sprites going away as well as being created.
    EXPECT_EQ(TPlatform::GetConfig("current_sprite_count"), str::getFormatted("%d", before + 2));
    a.reset(); // takes its child with it
    EXPECT_EQ(TPlatform::GetConfig("current_sprite_count"), str::getFormatted("%d", before));
}

TEST_F(SpriteTest, CastsShareOwnership)
{
    TSpritePtr sprite = TSprite::Create(0);
    std::shared_ptr<TSprite> same = sprite->GetCast<TSprite>();
    EXPECT_EQ(same, sprite);
    // Exactly two owners: the cast joined the existing ownership. A separate shared pointer built
    // from the raw address would leave the count at 1 and delete the sprite twice.
    EXPECT_EQ(sprite.use_count(), 2);
}

} // namespace
} // namespace VT51
