// The game's text sprite draws its text at the centre of its box, whatever its own placement,
// with the combined alpha.
#include <gtest/gtest.h>

#include "toolkit/spritetext.h"

using namespace VT51;

namespace {

// Notes where it was asked to draw instead of drawing.
class TRecordedText : public TTextGraphic
{
public:
    TRecordedText() : TTextGraphic("x", 200, 40, 0, "", 20, TColor(0, 0, 0, 1)) {}
    void Draw(const TVec2& position, unsigned clipHeight, float scale, float alpha,
              const std::shared_ptr<TTexture>& target) override
    {
        ++draws;
        at = position;
        clip = clipHeight;
        this->scale = scale;
        this->alpha = alpha;
        toTarget = target != nullptr;
    }
    int draws = 0;
    TVec2 at;
    unsigned clip = 0;
    float scale = 0, alpha = 0;
    bool toTarget = false;
};

TEST(SpriteTextTest, DrawsAtTheBoxCentreWithTheCombinedAlphaOnly)
{
    auto sprite = TSpriteText::Create(3);
    auto* text = new TRecordedText;
    sprite->mTextGraphic.reset(text);
    sprite->mBox = TRect(100, 50, 300, 90);
    sprite->mDrawSpec = TDrawSpec(TVec2(40, 30), 0.5f, 3.0f);
    sprite->mDrawSpec.mMatrix.Rotate(1.0f);

    sprite->Draw(TDrawSpec(TVec2(5, 5), 0.5f), -1);
    ASSERT_EQ(1, text->draws);
    EXPECT_FLOAT_EQ(200.0f, text->at.x);
    EXPECT_FLOAT_EQ(70.0f, text->at.y);
    EXPECT_EQ(40u, text->clip);
    EXPECT_EQ(1.0f, text->scale);
    EXPECT_FLOAT_EQ(0.25f, text->alpha);
    EXPECT_FALSE(text->toTarget);
    EXPECT_STREQ("TSprite", sprite->GetTypeName());

    sprite->SetVisible(false);
    sprite->Draw(TDrawSpec(), -1);
    EXPECT_EQ(1, text->draws);
    sprite->mTextGraphic.reset();
    sprite->SetVisible(true);
    sprite->Draw(TDrawSpec(), -1); // no text graphic: draws as a plain sprite
}

} // namespace
