/*
 * Runs a counter that hands out a limited number of portions of one dish and disappears when they
 * run out. The constructor builds the sprites and reads the dish code, but the count starts at 0,
 * so nothing can be tapped until SetItemQuantity gives it portions. From then on mQuantity drives
 * everything: HitTest refuses taps at zero, and each SetItem call takes one portion by going back
 * through SetItemQuantity, which refreshes the label and visibility. Highlighting is separate
 * state that Update reads to blink the two glows.
 */
#include "pirateship/sim/dishdayst.h"

#include "ox/oxos.h"
#include "ox/textgraphic.h"
#include "ox/xml.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/glowblink.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

constexpr int kDishSpriteLayer = 2;
constexpr int kCounterSpriteLayer = 3;
constexpr int kGlowLayer = 1;
constexpr int kLabelSpriteLayer = 1;
// The label's text box and look.
constexpr unsigned kLabelWidth = 70;
constexpr unsigned kLabelHeight = 30;
constexpr unsigned kLabelLayout = 5;
constexpr const char* kLabelFont = "fonts/arial.mvec";
constexpr unsigned kLabelLineHeight = 20;
// The number in the board's cream box: dark ink, fully opaque.
const TColor kLabelColour(0.16f, 0.12f, 0.1f, 1.0f);

int DishOfTheDayType()
{
    // Without user data the code is 0, so the counter is built holding no dish.
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mLevelData.mDishDay1Type : 0;
}

str PortionsText(int portions)
{
    return LocalCount("dish_of_the_day_text", portions);
}

} // namespace

TPSDishDaySupplySt::TPSDishDaySupplySt(const TiXmlElement* supply, const TiXmlElement* sign)
    : mBlink(std::make_unique<TGlowBlink>())
{
    InitPointers(supply);
    InitBBox(ChildElement(supply, "bbox"), mTouchArea);
    const TVec2 position(AttributeFloat(supply, "pos_x"), AttributeFloat(supply, "pos_y"));
    const TPoint controlPoint(AttributeInt(supply, "control_pnt_x"), AttributeInt(supply, "control_pnt_y"));
    const int layer = AttributeInt(supply, "layer");
    // The dish code is read only here; SetItemQuantity can clear it but never sets it again.
    mItem = TPSItemInfo{};
    mItem.code = DishOfTheDayType();

    const str plateTexture = AttributeText(supply, "plate_texture");
    const str dishTexture = AttributeText(supply, "texture");
    mPlate = TSprite::Create(0, fx::Texture(plateTexture, true));
    mPlateGlow = TSprite::Create(kGlowLayer, fx::Texture(plateTexture));
    mDish = TSprite::Create(kDishSpriteLayer, fx::Texture(dishTexture, true));
    mDishGlow = TSprite::Create(kGlowLayer, fx::Texture(dishTexture));
    mCounter = TSprite::Create(kCounterSpriteLayer, fx::Texture(AttributeText(supply, "counter_texture"), true));
    // The glows and the dish hang under the plate, so moving, hiding or removing mPlate is enough
    // for all four sprites.
    mDish->AddChild(mDishGlow);
    mPlate->AddChild(mPlateGlow);
    mPlate->AddChild(mDish);
    mLabel = TSpriteText::Create(kLabelSpriteLayer);
    TGlowBlink::MakeGlow(*mDishGlow);
    TGlowBlink::MakeGlow(*mPlateGlow);
    // These offsets and layers must be read before SetPosition and SetLayer run below, since both
    // add them to the counter's own values.
    mLabelOffset = AttributeVec2(supply, "text_offset");
    mCounterOffset = AttributeVec2(supply, "back_offset");
    mLabelLayer = AttributeInt(supply, "text_layer");
    mCounterLayer = AttributeInt(supply, "back_layer");

    mLabel->mTextGraphic = TSpriteText::NewGraphic(str(), kLabelWidth, kLabelHeight, kLabelLayout, kLabelFont,
                                                   kLabelLineHeight, kLabelColour);
    // The board's number stands in the box left of and above the board's centre.
    const TVec2 board = position + mCounterOffset;
    // With the board at (300, 200) the box runs from (228, 170) to (300, 198), 72 wide and 28
    // high.
    mLabel->mBox = TRect(int(board.x - 72.0f), int(board.y - 30.0f), int(board.x), int(board.y - 2.0f));
    mLabel->mDrawSpec.mAlpha = 1.0f;
    mTouchPosition = TVec2(AttributeFloat(sign, "pos_x"), AttributeFloat(sign, "pos_y"));

    SetPosition(position);
    SetControlPoint(controlPoint);
    SetLayer(layer);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mPlate);
        holder->AddChild(mCounter);
        holder->AddChild(mLabel);
    }
}

TPSDishDaySupplySt::~TPSDishDaySupplySt()
{
    // Just the three sprites the constructor handed to the overlay are taken out; the dish and
    // glows belong to the plate.
    fx::RemoveFromOverlay(mPlate);
    fx::RemoveFromOverlay(mCounter);
    fx::RemoveFromOverlay(mLabel);
}

void TPSDishDaySupplySt::SetItemQuantity(int portions)
{
    // A count below none (a broken record) would show and hand out dishes without end.
    if (portions < 0)
    {
        oxWriteDbg(str::getFormatted("Warning: dish of the day: %d portions read as none", portions));
        portions = 0;
    }
    mQuantity = portions;
    const bool shown = portions != 0;
    // Clearing the item makes GetItem report nothing once the last portion is gone, so a caller
    // must read the code before it takes the portion.
    if (!shown)
        mItem = TPSItemInfo{};
    mPlate->SetVisible(shown);
    mCounter->SetVisible(shown);
    mLabel->SetVisible(shown);
    mLabel->mTextGraphic->SetText(PortionsText(portions));
}

bool TPSDishDaySupplySt::SetItem(TPSItemInfo)
{
    // The guard keeps a call on an empty counter from lowering the count or adding to the
    // statistics. Going from 1 to 0 here also hides the counter and clears the item.
    if (mQuantity > 0)
    {
        SetItemQuantity(mQuantity - 1);
        TStatistics::GetInstance()->DishDayUsed();
    }
    return true;
}

bool TPSDishDaySupplySt::AquireKettaItem(TPSItemInfo&, TPSItemInfo&, bool)
{
    return false;
}

void TPSDishDaySupplySt::Update(float dt)
{
    if (!mHighlighted)
        return;
    // One blink drives both glows, so dish and plate pulse in step.
    mBlink->Advance(dt);
    mBlink->Apply(*mDishGlow, true);
    mBlink->Apply(*mPlateGlow, true);
}

void TPSDishDaySupplySt::HighLight(bool on)
{
    // The blink restarts only on the change from off to on; repeated calls with on leave a running
    // pulse undisturbed.
    if (on && !mHighlighted)
        mBlink->Restart();
    mDishGlow->SetVisible(on);
    mPlateGlow->SetVisible(on);
    mHighlighted = on;
}

bool TPSDishDaySupplySt::HitTest(const TPoint& point, const TDrawSpec&)
{
    // Where the player sees the dish of the day: its plate, its board and the sign over the door.
    static const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    // Lock and count are checked first because the sign's touch area does not vanish with the
    // sprites. The caller's draw spec is ignored in favour of the fixed one above.
    return !mLocked && mQuantity != 0 &&
           (mPlate->HitTest(point, screen, 0, 0) || mCounter->HitTest(point, screen, 0, 0) ||
            HitBBox(point, mTouchPosition, mTouchArea));
}

void TPSDishDaySupplySt::DrawTouchAreas()
{
    DrawBBox(mTouchPosition, mTouchArea);
}

void TPSDishDaySupplySt::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mPlate, position);
    // Board and label are not children of the plate, so each needs its own translation.
    fx::SetTranslation(*mCounter, position + mCounterOffset);
    fx::SetTranslation(*mLabel, position + mLabelOffset);
}

void TPSDishDaySupplySt::SetLayer(int layer)
{
    mPlate->SetLayer(layer, true);
    mCounter->SetLayer(layer + mCounterLayer, true);
    mLabel->SetLayer(layer + mLabelLayer, true);
    // The base stores the raised value: after SetLayer(10) the plate is on 10, while the check
    // marks and GetLayer are on 11. Passing GetLayer back in would therefore lift the counter by
    // one each time.
    TPSGameObject::SetLayer(layer + 1);
}

void TPSDishDaySupplySt::SetTint(TColor tint)
{
    mDish->mDrawSpec.mTint = tint;
    mPlate->mDrawSpec.mTint = tint;
}
