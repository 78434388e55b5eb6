#include "minigames/framework/score.h"

#include "ox/textgraphic.h"
#include "ox/windowstyle.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr unsigned kTextBox = 100; // the number's text box, pixels square

TVec2 StylePoint(const TWindowStyle& style, const char* xKey, const char* yKey)
{
    return TVec2(float(style.GetNumber(xKey, 0.0)), float(style.GetNumber(yKey, 0.0)));
}

int StyleInt(const TWindowStyle& style, const char* key)
{
    return int(style.GetNumber(key, 0.0));
}

} // namespace

TVLMgScore::TVLMgScore(TWindowStyle& style)
{
    mStartPosition = StylePoint(style, "subs_start_x", "subs_start_y");
    mEndPosition = StylePoint(style, "subs_end_x", "subs_end_y");
    mTextOffset = StylePoint(style, "subs_text_offset_x", "subs_text_offset_y");

    mBackground = TSprite::Create(0, nullptr);
    mBackground->SetTexture(fx::Texture(style.GetString("subs_back_texture", str())));
    mBackground->SetLayer(StyleInt(style, "subs_back_layer"), false);

    const int lineHeight = StyleInt(style, "subs_text_size");
    mText = TTextSprite::Create(kTextBox, kTextBox, kHAlignCenter, style.GetString("subs_text_font", str()),
                                unsigned(lineHeight > 0 ? lineHeight : 0),
                                style.GetColor("subs_text_color", TColor(0.0f, 0.0f, 0.0f, 1.0f)), 0);
    mText->SetLayer(StyleInt(style, "subs_text_layer"), false);

    mSound = style.GetString("subs_sound_collected", str());
    Reset();
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mText);
        holder->AddChild(mBackground);
        holder->SetResort();
    }
}

TVLMgScore::~TVLMgScore()
{
    fx::ReleaseSprite(mText);
    fx::ReleaseSprite(mBackground);
}

void TVLMgScore::SetScore(int value)
{
    if (value == mTargetValue)
        return;
    mTargetValue = value;
    if (value != 0)
        fx::PlaySound(mSound);
}

void TVLMgScore::Update()
{
    const float dt = fx::Step();
    if (mShownValue == 0 && mTargetValue != 0)
    {
        // The first count: the counter flies into place showing it.
        ShowNumber(mTargetValue);
        if (MoveTo(mEndPosition, dt))
        {
            mShownValue = mTargetValue;
            mArrivedEvent();
        }
        return;
    }
    if (mShownValue != mTargetValue)
    {
        // A later count: the old number fades out, then the new one is put in.
        mAlpha -= dt * mFadeSpeed;
        if (mAlpha <= 0.0f)
        {
            mShownValue = mTargetValue;
            mAlpha = 0.0f;
            ShowNumber(mTargetValue);
        }
        mText->mDrawSpec.mAlpha = mAlpha;
        return;
    }
    if (mAlpha < 1.0f)
    {
        mAlpha += dt * mFadeSpeed;
        if (mAlpha > 1.0f)
        {
            mAlpha = 1.0f;
            mShownEvent();
        }
        mText->mDrawSpec.mAlpha = mAlpha;
    }
}

void TVLMgScore::Reset()
{
    mPosition = mStartPosition;
    MoveTo(mStartPosition, 0.0f);
    mShownValue = 0;
    mTargetValue = 0;
    // An empty counter shows no number: the last one would otherwise come back at the start
    // position when a replay resets the counter.
    mText->SetText(str());
    mNumberShown = false;
}

void TVLMgScore::ShowNumber(int value)
{
    if (mNumberShown && mNumber == value)
        return;
    mText->SetText(str::getFormatted("%d", value));
    mNumberShown = true;
    mNumber = value;
}

bool TVLMgScore::MoveTo(const TVec2& point, float dt)
{
    const TVec2 way = point - mPosition;
    const float step = dt * mMoveSpeed;
    const bool arrived = way.Length() <= step;
    if (arrived)
        mPosition = point;
    else
    {
        TVec2 direction = way;
        direction.Normalize();
        mPosition = mPosition + direction * step;
    }
    fx::SetTranslation(*mBackground, mPosition);
    // The text box's top left sits at the position plus the text offset, whatever point of the
    // box its alignment hangs on the sprite's placement.
    fx::SetTranslation(*mText, mPosition + mTextOffset + mText->GetOrigin());
    return arrived;
}
