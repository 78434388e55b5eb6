/*
 * Draws a car's orders as a bubble, a highlight over it and up to three dish pictures that are
 * moved, scaled and layered together. Show and Hide only set flags; Update then moves the alpha,
 * and runs the pulse while blinking is on. The number of orders picks both the bubble picture and
 * the row of dish places, so any change to the list goes through SetOrders, which lays everything
 * out again. The bubble's alpha doubles as the fade's stored progress.
 */
#include "restaurant/guests/carcloud.h"

#include <algorithm>

#include "ox/xml.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/guestfiles.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// Constant strength of the highlight: SetAlpha leaves it alone, and it is shown or hidden by
// visibility.
constexpr float kCarBlinkAlpha = 0.7f;
constexpr float kDishScale = 0.75f;

// Valid for 1 to 3 orders only, since the count minus one is the index; ShowPictures filters out
// other counts.
const char* BubbleName(size_t orders)
{
    static const char* const kNames[] = {"customers/car_cloud1", "customers/car_cloud2", "customers/car_cloud3"};
    return kNames[orders - 1];
}

const char* HighlightName(size_t orders)
{
    static const char* const kNames[] = {"customers/car_cloud1_a", "customers/car_cloud2_a", "customers/car_cloud3_a"};
    return kNames[orders - 1];
}

// The pulse runs on the panel clock, which keeps its own pace.
float PanelStep()
{
    TUtils* utils = TUtils::GetInstance();
    return utils ? utils->GetTimer(TUtils::kPanelClock).GetTickTime() : 0.0f;
}

} // namespace

TLRCarCloud::TLRCarCloud()
    : mBubble(fx::OverlaySprite(0, BubbleName(kPlaces))), mBlink(fx::OverlaySprite(0, HighlightName(kPlaces))),
      mBlinkCurve(fx::StartCurves(guestfiles::kBlinkCurves))
{
    // Must come before the scaling below, because it reads mSize.
    LoadOffsets();
    guests::SetUniformScale(*mBubble, mSize);
    guests::SetUniformScale(*mBlink, mSize);
    mBubble->mDrawSpec.mAlpha = 0.0f;
    mBlink->mDrawSpec.mAlpha = kCarBlinkAlpha;
    mBlink->SetVisible(false);
    for (auto& dish : mDishes)
    {
        dish = std::make_unique<TLRDishVisual>();
        dish->SetScale(kDishScale * mSize);
        dish->SetAlpha(0.0f);
    }
}

TLRCarCloud::~TLRCarCloud()
{
    fx::RemoveFromOverlay(mBubble);
    fx::RemoveFromOverlay(mBlink);
}

// Row "items2" fills mOffsets[1][0] and mOffsets[1][1] from off_x1, off_y1, off_x2 and off_y2; its
// third place stays zero. A cloud_scale that is not positive becomes 1, so the bubble cannot
// shrink to nothing.
void TLRCarCloud::LoadOffsets()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(guestfiles::kCarWindowFile) : nullptr;
    const TiXmlElement* window = document ? document->FirstChildElement(str(guestfiles::kCarWindowElement)) : nullptr;
    const float size = kitchen::AttributeFloat(window, "cloud_scale");
    mSize = size > 0.0f ? size : 1.0f;
    for (int orders = 1; orders <= kPlaces; ++orders)
    {
        const TiXmlElement* row = window ? window->FirstChildElement(str::getFormatted("items%d", orders)) : nullptr;
        for (int place = 1; place <= orders; ++place)
            mOffsets[size_t(orders - 1)][size_t(place - 1)] =
                TVec2(kitchen::AttributeFloat(row, str::getFormatted("off_x%d", place).get_utf8()),
                      kitchen::AttributeFloat(row, str::getFormatted("off_y%d", place).get_utf8()));
    }
}

// Leaves the alpha alone, so a bubble caught halfway through fading out turns back from where it
// is.
void TLRCarCloud::Show()
{
    mFadingIn = true;
    mFadingOut = false;
}

void TLRCarCloud::Hide()
{
    mFadingIn = false;
    mFadingOut = true;
    SetOrderBlink(false);
}

void TLRCarCloud::SetOrderBlink(bool blink)
{
    mBlink->SetVisible(blink);
    mBlinking = blink;
}

void TLRCarCloud::SetOrders(const std::vector<TLROrder>& orders)
{
    // EraseOrder passes mOrders itself, which needs no copying.
    if (&orders != &mOrders)
        mOrders = orders;
    // Places beyond the last order get an empty order, which clears the picture left from a longer
    // list.
    for (size_t place = 0; place < mDishes.size(); ++place)
        mDishes[place]->Setup(place < mOrders.size() ? mOrders[place] : TLROrder());
    ShowPictures(mOrders.size());
    // The row of offsets depends on the order count, so the unchanged position is applied again.
    // Going from three orders to two switches from row 2 to row 1.
    SetPosition(GetPosition());
    SetLayer(mLayer);
}

void TLRCarCloud::ShowPictures(size_t orders)
{
    if (orders < 1 || orders > size_t(kPlaces))
        return; // no bubble of that size: the pictures stay
    mBubble->SetTexture(fx::Texture(BubbleName(orders)));
    mBlink->SetTexture(fx::Texture(HighlightName(orders)));
}

void TLRCarCloud::EraseOrder(const TLROrder& order)
{
    const auto found =
        std::find_if(mOrders.begin(), mOrders.end(), [&](const TLROrder& shown) { return shown.Compare(order); });
    // After the last order is erased the one-order bubble stays, so it can still fade out.
    if (found == mOrders.end())
        return;
    mOrders.erase(found);
    SetOrders(mOrders);
}

void TLRCarCloud::SetAlpha(float alpha)
{
    mBubble->mDrawSpec.mAlpha = alpha;
    for (auto& dish : mDishes)
        dish->SetAlpha(alpha);
}

void TLRCarCloud::SetScale(float scale)
{
    // Callers give a scale relative to the bubble's own size: 1.1 with a cloud_scale of 0.5 draws
    // at 0.55.
    scale *= mSize;
    guests::SetUniformScale(*mBubble, scale);
    guests::SetUniformScale(*mBlink, scale);
    for (auto& dish : mDishes)
        dish->SetScale(scale);
}

void TLRCarCloud::SetPosition(const TVec2& position)
{
    TLRObject::SetPosition(position);
    fx::SetTranslation(*mBubble, position);
    fx::SetTranslation(*mBlink, position);
    // Without a row for the number of orders (none shown) the pictures keep the one-order places.
    const size_t row = std::clamp(mOrders.size(), size_t(1), size_t(kPlaces)) - 1;
    // Offsets shrink with the bubble: 40 across at a cloud_scale of 0.5 puts the dish 20 from the
    // bubble's position.
    for (size_t place = 0; place < mDishes.size(); ++place)
        mDishes[place]->SetPosition(position + mOffsets[row][place] * mSize);
}

void TLRCarCloud::SetLayer(int layer)
{
    // Takes three layers: bubble, highlight, dishes. The car's hearts use the one below.
    mBubble->SetLayer(layer, true);
    mBlink->SetLayer(layer + 1, true);
    for (auto& dish : mDishes)
        dish->SetLayer(layer + 2);
    mLayer = layer;
    TLRObject::SetLayer(layer);
}

void TLRCarCloud::Update(float seconds)
{
    if (mFadingIn)
    {
        float alpha = GetAlpha() + TLRCloud::kFadeSpeed * seconds;
        if (alpha >= 1.0f)
        {
            alpha = 1.0f;
            mFadingIn = false;
        }
        SetAlpha(alpha);
    }
    else if (mFadingOut)
    {
        float alpha = GetAlpha() - TLRCloud::kFadeSpeed * seconds;
        if (alpha <= 0.0f)
        {
            alpha = 0.0f;
            mFadingOut = false;
        }
        SetAlpha(alpha);
    }
    if (mBlinking)
    {
        // The fade follows the seconds passed in, the pulse the panel clock. The car does not call
        // Update while the game clock is paused, so both stop then.
        static const str sScale("scale"); // read every frame: made once
        mBlinkCurve->Advance(PanelStep());
        SetScale(mBlinkCurve->getValue(sScale, 0.0f));
        // Restarted only after its last value is drawn, which makes the pulse loop.
        if (mBlinkCurve->IsComplete())
            mBlinkCurve->Start(false);
    }
}
