/*
 * Turns one section of a trophy file into a window that shows a medal as missing, fading in or in
 * place. Init reads the section, which builds both sprites and picks the first state from the
 * player's medal flags; PostChildrenInit then fits the window to the picture. SetState is the one
 * place that changes visibility, blending and the window's animation together. While the fade
 * runs, OnTaskAnimate feeds it from the menu clock and moves on to the shown state at its end,
 * which writes the flag back to the progress.
 */
#include "menus/trophy.h"

#include "menus/hiscore_widgets.h"
#include "ox/drawspec.h"
#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/stringtable.h"
#include "ox/texture.h"
#include "ox/windowstyle.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/bezierunion.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace {

constexpr const char* kRoot = "trophy_holder";

str Attribute(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? str(value) : str();
}

// Also checks that progress exists, so a caller may dereference TUserData::GetInstance() after a
// true answer.
bool ValidMedal(int index)
{
    return index >= 0 && index < TUserData::kMedalCount && TUserData::GetInstance();
}

} // namespace

// The fade curve is made here and kept for the object's life, so SetState and OnTaskAnimate use
// mFade without a null check.
TTrophyObject::TTrophyObject() : mFade(std::make_unique<TBezierFunctionUnion>(str(kFadeCurve))) {}

TTrophyObject::~TTrophyObject()
{
    mAwardedSprite.reset();
    mDisabledSprite.reset();
}

bool TTrophyObject::IsMedalEarned(int index)
{
    return ValidMedal(index) && TUserData::GetInstance()->mMedals[index] == 1;
}

bool TTrophyObject::IsMedalShown(int index)
{
    return ValidMedal(index) && TUserData::GetInstance()->mMedalsShown[index] == 1;
}

void TTrophyObject::MarkMedalShown(int index)
{
    if (!ValidMedal(index))
        return;
    TUserData& progress = *TUserData::GetInstance();
    // SetState(kShown) also runs when a board opens with a medal shown earlier; leaving here
    // spares a save each time.
    if (progress.mMedalsShown[index] == 1)
        return;
    progress.mMedalsShown[index] = 1;
    progress.Save(); // shown once: the next board opens with it in place
}

void TTrophyObject::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    const str config = style.GetString("config", "");
    const str sectionName = style.GetString("section", "");
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(config) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement(kRoot) : nullptr;
    const TiXmlElement* section = root && !sectionName.empty() ? root->FirstChildElement(sectionName) : nullptr;
    if (!section)
    {
        oxWriteDbg(str::getFormatted("Trophy: no section \"%s\" in \"%s\"; nothing drawn", sectionName, config));
        // Both sprites go before SetState, which skips null sprites; Draw and PostChildrenInit
        // then return early because there is no awarded sprite.
        mAwardedSprite.reset();
        mDisabledSprite.reset();
        SetState(kNotEarned);
        return;
    }
    ReadSection(*section);
    mRolloverWindow = style.GetString("rollover", "");
}

void TTrophyObject::ReadSection(const TiXmlElement& section)
{
    const TTexturePtr awarded = TTexture::Get(Attribute(section, "tex_awarded"));
    if (!awarded)
        oxWriteDbg(
            str::getFormatted("Trophy: no picture \"%s\"; the medal has no size", Attribute(section, "tex_awarded")));
    mPosition = str_utils::strToPoint(Attribute(section, "position"), TPoint(0, 0));
    // Whole-pixel halves: a picture 65 wide gives 32. They are both the sprites' centre inside the
    // window and the offset from the medal's position to the window's corner.
    mHalfWidth = awarded ? unsigned(awarded->GetWidth()) / 2 : 0;
    mHalfHeight = awarded ? unsigned(awarded->GetHeight()) / 2 : 0;
    mRolloverPosition = str_utils::strToPoint(Attribute(section, "rollover_position"), TPoint(0, 0));
    mAwardedSprite = TSprite::Create(2);
    mDisabledSprite = TSprite::Create(1);
    mAwardedSprite->SetTexture(awarded);
    mDisabledSprite->SetTexture(TTexture::Get(Attribute(section, "tex_disabled")));
    // The centre of the trophy window.
    const TDrawSpec centre{TVec2(float(mHalfWidth), float(mHalfHeight))};
    mAwardedSprite->mDrawSpec = centre;
    mDisabledSprite->mDrawSpec = centre;

    mMedalIndex = Attribute(section, "index").to_int(0);
    if (mMedalIndex < 0 || mMedalIndex >= TUserData::kMedalCount)
        oxWriteDbg(str::getFormatted("Trophy: medal index %d lies outside 0..%d; shown as not earned", mMedalIndex,
                                     TUserData::kMedalCount - 1));
    // The state is set only now because SetState needs the sprites and the medal index. An earned
    // medal whose shown flag is not 1 starts with the fade.
    if (IsMedalEarned(mMedalIndex))
        SetState(IsMedalShown(mMedalIndex) ? kShown : kShowing);
    else
        SetState(kNotEarned);

    if (const TiXmlElement* outline = section.FirstChildElement("bbox"))
        mBoundingPolygon.Load(outline);
    // The outline is stored relative to the medal's position: with position (100, 50) the point
    // (10, -5) becomes (110, 45).
    mBoundingPolygon.Translate(TVec2(float(mPosition.x), float(mPosition.y)));
    const str rollover = Attribute(section, "rollover_text");
    if (!rollover.empty())
        mRolloverText = hiscore_widgets::LocalisedText(rollover);
}

void TTrophyObject::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    const TTexturePtr awarded = mAwardedSprite ? mAwardedSprite->GetTexture() : nullptr;
    if (!awarded)
        return;
    SetWindowSize(unsigned(awarded->GetWidth()), unsigned(awarded->GetHeight()));
    // The position is the centre, the window wants its top left corner: a 65 by 40 picture at
    // (200, 100) puts the window at (168, 80).
    SetWindowPos(mPosition.x - int(mHalfWidth), mPosition.y - int(mHalfHeight));
}

// Sprites may be null here, and each case sets all that it relies on, so any state can follow any
// other.
void TTrophyObject::SetState(eState state)
{
    switch (state)
    {
    case kNotEarned:
        if (mAwardedSprite)
            mAwardedSprite->SetVisible(false);
        if (mDisabledSprite)
            mDisabledSprite->SetVisible(true);
        StopWindowAnimation();
        break;
    case kShowing:
        if (mAwardedSprite)
        {
            mAwardedSprite->SetVisible(true);
            mAwardedSprite->mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
        }
        if (mDisabledSprite)
            mDisabledSprite->SetVisible(true);
        // The animation drives OnTaskAnimate, which advances the curve; the other two states stop
        // it.
        StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
        mFade->Start(false);
        // The first frame already shows the fade's start.
        if (mAwardedSprite)
            mAwardedSprite->mDrawSpec.mAlpha = mFade->getValue("alpha", 0.0f);
        break;
    case kShown:
        StopWindowAnimation();
        if (mAwardedSprite)
        {
            mAwardedSprite->SetVisible(true);
            // Undoes what the fade left behind: additive blending and the curve's last alpha.
            mAwardedSprite->mDrawSpec.mBlendMode = TEffect::kBlendAlpha;
            mAwardedSprite->mDrawSpec.mAlpha = 1.0f;
        }
        if (mDisabledSprite)
            mDisabledSprite->SetVisible(false);
        MarkMedalShown(mMedalIndex);
        break;
    }
    mState = state;
}

bool TTrophyObject::OnTaskAnimate()
{
    // A tick that arrives in another state must not touch the awarded sprite's alpha.
    if (mState != kShowing)
        return true;
    TUtils* utils = TUtils::GetInstance();
    // Without TUtils the step is 0, so the curve does not move on.
    mFade->Advance(utils ? utils->GetTimer(TUtils::kMenuClock).GetTickTime() : 0.0f);
    if (mAwardedSprite)
        mAwardedSprite->mDrawSpec.mAlpha = mFade->getValue("alpha", 0.0f);
    if (mFade->IsComplete())
        SetState(kShown);
    return true;
}

void TTrophyObject::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    // Begin2d comes last in the test so that it is called only when drawing will follow, and End2d
    // runs only after it succeeded.
    if (!mAwardedSprite || !renderer || !renderer->Begin2d())
        return;
    const TDrawSpec origin(TVec2(), 1.0f, 1.0f, 0);
    // The disabled picture goes first, because the awarded one is blended over it during the fade.
    if (mDisabledSprite)
        mDisabledSprite->Draw(origin, -1);
    mAwardedSprite->Draw(origin, -1);
    renderer->End2d();
}
