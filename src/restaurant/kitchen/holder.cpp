/*
 * Implements two counters that keep a dish, draw it through a dish visual and hand it over by
 * assigning it to the caller's argument. The first holds a single dish and counts as free when
 * that dish is empty. The second counts portions in mStock, and its dish is emptied when the stock
 * reaches 0. Whenever the dish changes, the visual has to be set up again, which the put, take and
 * add methods do themselves. The sprites are put on the shared overlay at construction and taken
 * off in the destructors.
 */
#include "restaurant/kitchen/holder.h"

#include "ox/textgraphic.h"
#include "progress/statistics.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace {

constexpr const char* kCountFont = "fonts/arial.mvec";
constexpr unsigned kCountBox = 100;
constexpr unsigned kCountLineHeight = 20;

TSpritePtr OverlayPicture(const TSpritePtr& sprite)
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(sprite);
    return sprite;
}

void SetPicture(TSprite& sprite, const str& texture)
{
    if (TResourceManager* resources = TResourceManager::GetInstance())
        sprite.SetTexture(resources->GetTexture(texture, true));
}

str CountText(unsigned stock)
{
    return LocalCount("dish_of_the_day_text", int(stock));
}

} // namespace

// ---- food holder ----

TLRHolder::TLRHolder() : mPicture(OverlayPicture(TSprite::Create(0))) {}

TLRHolder::~TLRHolder()
{
    fx::RemoveFromOverlay(mPicture);
}

void TLRHolder::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    mName = kitchen::AttributeText(level, "name");
    mDishLayer = kitchen::AttributeInt(level, "dish_layer");
    mDishOffset = kitchen::AttributeVec2(level, "dish_pos");
    mPictureOffset = kitchen::AttributeVec2(level, "sprite_pos");
    mPictureLayer = kitchen::AttributeInt(level, "sprite_layer");
    SetPicture(*mPicture, kitchen::AttributeText(level, "sprite_texture"));
    mHitPosition = kitchen::AttributeVec2(level, "hit_pos");
}

// A free holder takes taps too, unlike the dish of the day, which ignores them at stock 0.
bool TLRHolder::HitTest(const TPoint& point)
{
    return !mLocked && PointInTouchPolygon(point, mHitPosition);
}

void TLRHolder::PutItem(const TLRDish& dish)
{
    // The refusal is silent, so a caller that clears its own dish afterwards must ask IsEmpty
    // first or the dish is lost.
    if (!IsEmpty())
        return;
    mDish = dish;
    mVisual.Setup(mDish);
}

void TLRHolder::GetItem(TLRDish& dish)
{
    if (IsEmpty())
        return;
    // The dish is handed out before the member is reset. Setting up the visual with the empty dish
    // then clears the picture of it.
    dish = mDish;
    mDish = TLRDish();
    mVisual.Setup(mDish);
}

void TLRHolder::SetPosition(const TVec2& position)
{
    mVisual.SetPosition(position + mDishOffset);
    fx::SetTranslation(*mPicture, position + mPictureOffset);
    TLRObject::SetPosition(position);
}

void TLRHolder::SetTint(const TColor& color)
{
    // The tint goes to the holder's own picture alone; the parked dish keeps its colours.
    mPicture->mDrawSpec.mTint = color;
}

void TLRHolder::SetLayer(int layer)
{
    mVisual.SetLayer(layer + mDishLayer);
    mPicture->SetLayer(layer + mPictureLayer, true);
    TLRObject::SetLayer(layer);
}

// ---- dish of the day ----

TLRDishOfTheDay::TLRDishOfTheDay()
    : mCountText(TTextSprite::Create(kCountBox, kCountBox, kHAlignCenter, kCountFont, kCountLineHeight,
                                     TColor(1, 1, 1, 1), 0)),
      mBack(OverlayPicture(TSprite::Create(0)))
{
    OverlayPicture(mCountText);
}

TLRDishOfTheDay::~TLRDishOfTheDay()
{
    fx::RemoveFromOverlay(mCountText);
    fx::RemoveFromOverlay(mBack);
}

void TLRDishOfTheDay::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    mName = kitchen::AttributeText(level, "name");
    const str font = kitchen::AttributeText(level, "text_font");
    // Without a font in the file the label keeps the one it was constructed with. The colour has
    // no such fallback and is set in either case.
    if (!font.empty())
        mCountText->SetFont(font);
    mCountText->SetColor(str_utils::strToColor(kitchen::AttributeText(level, "text_color")));
    mTextOffset = kitchen::AttributeVec2(level, "text_offset");
    mBackOffset = kitchen::AttributeVec2(level, "back_offset");
    mTextLayer = kitchen::AttributeInt(level, "text_layer");
    mBackLayer = kitchen::AttributeInt(level, "back_layer");
    mHitPosition = kitchen::AttributeVec2(level, "hit_pos");
    SetPicture(*mBack, kitchen::AttributeText(level, "back"));
    UpdateDish();
}

bool TLRDishOfTheDay::HitTest(const TPoint& point)
{
    return mStock != 0 && !mLocked && PointInTouchPolygon(point, mHitPosition);
}

void TLRDishOfTheDay::AddDishes(const TLRDish& dish, unsigned int count)
{
    // The order is kept apart from the dish because UpdateDish empties mDish at stock 0, while
    // GetOrder still tells which dish it was.
    mOrder = dish;
    mDish = dish;
    // The count replaces the stock and is not added to it.
    mStock = count;
    UpdateDish();
}

void TLRDishOfTheDay::GetItem(TLRDish& dish)
{
    if (mStock == 0)
        return;
    // The copy must come before UpdateDish: taking the last portion lowers the stock from 1 to 0,
    // and mDish is emptied there.
    dish = mDish;
    --mStock;
    TStatistics::GetInstance()->DishDayUsed();
    UpdateDish();
}

void TLRDishOfTheDay::FilterProducts(TLROrder& order) const
{
    if (mStock == 0)
        return;
    // The dish's products are taken out once, however many portions are left.
    for (eProduct product : mOrder.GetProducts())
        order.RemoveProduct(product);
}

void TLRDishOfTheDay::UpdateDish()
{
    // Going from 3 portions to 2 shows the number 2; going to 1 hides the number and its back
    // while the dish stays in view; at 0 the dish goes too.
    const bool counted = mStock >= 2;
    mBack->SetVisible(counted);
    mCountText->SetVisible(counted);
    if (counted)
        mCountText->SetText(CountText(mStock));
    if (mStock == 0)
        mDish = TLRDish();
    mVisual.Setup(mDish);
}

void TLRDishOfTheDay::SetPosition(const TVec2& position)
{
    // The dish lies at the counter's own position, with no offset of its own; only the number and
    // its back are shifted.
    mVisual.SetPosition(position);
    fx::SetTranslation(*mBack, position + mBackOffset);
    fx::SetTranslation(*mCountText, position + mTextOffset);
    TLRObject::SetPosition(position);
}

void TLRDishOfTheDay::SetLayer(int layer)
{
    mVisual.SetLayer(layer);
    mCountText->SetLayer(layer + mTextLayer, true);
    mBack->SetLayer(layer + mBackLayer, true);
    TLRObject::SetLayer(layer);
}
