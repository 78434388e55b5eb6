/*
 * Turns an order into a choice of ready-made sprites and plays its eating. The constructor loads
 * the items file through Init, which fills one map with a picture per product and another with a
 * picture per product set. Setup copies the fitting entries into mShown, and the placing, fading
 * and eating methods work on that list. Position, layer, alpha and scale are remembered and
 * applied again by Setup, so they may be set before it. SetEatTime has to follow Setup, which
 * counts the frames it divides by and clears the interval; StartEat and Update then run the bites.
 */
#include "restaurant/kitchen/dishvisual.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kItemsFile = "config/{world}/items.xml";
// Eating ends this long before the time the guest gives.
constexpr float kEatMargin = 0.1f;
constexpr float kEatingScale = 0.75f;

// A hidden picture from the element's "texture" (animated when an animation of that name
// exists), "pos", "layer" and "plate", added to the overlay.
TLRDishVisual::TDishPicture ReadPicture(const TiXmlElement* element, bool mayAnimate)
{
    TLRDishVisual::TDishPicture picture;
    const str texture = kitchen::AttributeText(element, "texture");
    TResourceManager* resources = TResourceManager::GetInstance();
    // Without a resource manager, a name or a matching animation this stays null, and the picture
    // becomes a plain sprite, which TakeBite passes over.
    TAnimatedTexturePtr animation =
        mayAnimate && resources && !texture.empty() ? resources->GetAnimTexture(texture) : nullptr;
    if (animation)
    {
        picture.animated = TAnimatedSprite::Create(0);
        picture.animated->SetTexture(animation);
        picture.sprite = picture.animated;
    }
    else
        picture.sprite = TSprite::Create(0, resources ? resources->GetTexture(texture, false) : nullptr);
    // Hidden before it joins the overlay, so that nothing is drawn until Setup picks it.
    picture.sprite->SetVisible(false);
    picture.offset = kitchen::AttributeVec2(element, "pos");
    picture.layer = kitchen::AttributeInt(element, "layer");
    picture.plate = kitchen::AttributeFlag(element, "plate");
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(picture.sprite);
    return picture;
}

void Show(const TLRDishVisual::TDishPicture& picture, bool visible)
{
    if (picture.sprite)
        picture.sprite->SetVisible(visible);
}

} // namespace

TLRDishVisual::TLRDishVisual()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* items = resources ? resources->GetXml(kItemsFile) : nullptr;
    if (!items)
        oxWriteDbg(str::getFormatted("Warning: TLRDishVisual: no items file %s: dishes show nothing", kItemsFile));
    Init(items ? items->FirstChildElement() : nullptr);
    mShown.reserve(mItems.size() + mCombined.size());
    Setup(TLROrder());
}

TLRDishVisual::~TLRDishVisual()
{
    fx::RemoveFromOverlay(mChili.sprite);
    fx::RemoveFromOverlay(mPlate.sprite);
    for (auto& [product, picture] : mItems)
        fx::RemoveFromOverlay(picture.sprite);
    for (auto& [order, picture] : mCombined)
        fx::RemoveFromOverlay(picture.sprite);
}

void TLRDishVisual::Init(const TiXmlElement* root)
{
    if (!root)
        return;
    for (const TiXmlElement* item = root->FirstChildElement(str("item")); item;
         item = item->NextSiblingElement(str("item")))
    {
        const eProduct product = TTags<eProduct>::parse(kitchen::AttributeText(item, "type"));
        if (product == kProductNone)
        {
            oxWriteDbg(str::getFormatted("Warning: %s: <item type=\"%s\">: no such product", kItemsFile,
                                         kitchen::AttributeText(item, "type")));
            continue;
        }
        fx::RemoveFromOverlay(mItems[product].sprite); // a later element replaces the picture
        mItems[product] = ReadPicture(item, true);
    }
    for (const TiXmlElement* element = root->FirstChildElement(str("override")); element;
         element = element->NextSiblingElement(str("override")))
    {
        TLROrder products;
        products.Init(element);
        if (products.empty())
            continue; // would stand for nothing and cover nothing
        // A repeated product set replaces the earlier picture, whose sprite has to leave the
        // overlay before the map lets go of it.
        fx::RemoveFromOverlay(mCombined[products].sprite);
        mCombined[products] = ReadPicture(element, true);
    }
    mChili = ReadPicture(root->FirstChildElement(str("chili")), false);
    mPlate = ReadPicture(root->FirstChildElement(str("plate")), false);
    const TiXmlElement* quality = root->FirstChildElement(str("quality"));
    mQualityLayer = kitchen::AttributeInt(quality, "layer");
    mQualityOffset = kitchen::AttributeVec2(quality, "pos");
    if (!root->FirstChildElement(str("chili")) || !root->FirstChildElement(str("plate")) || !quality)
        oxWriteDbg(str::getFormatted("Warning: %s: \"chili\", \"plate\" or \"quality\" is missing", kItemsFile));
}

void TLRDishVisual::Setup(const TLROrder& order)
{
    mEating = false;
    SetEatTime(0.0f);
    mFramesLeft = 0;
    for (TDishPicture& picture : mShown)
    {
        // mShown holds copies whose pointers lead to the sprites of the maps, so a sprite left
        // visible or faded here would stay so after the list is cleared.
        picture.sprite->SetVisible(false);
        picture.sprite->mDrawSpec.mAlpha = 1.0f;
    }
    mShown.clear();
    mQuality->SetVisible(false);
    Show(mPlate, false);
    Show(mChili, false);

    mOrder = order;
    TLROrder covered;
    // Sets that share a product exclude each other, and the one earlier in the map wins. Take an
    // order of A, B and C with overrides A+B, first in the map, and B+C: A+B is shown and covers A
    // and B, B+C is passed over because of B, and C gets its own picture below.
    for (const auto& [products, picture] : mCombined)
    {
        if (!order.Contain(products))
            continue;
        const bool free = std::none_of(products.GetProducts().begin(), products.GetProducts().end(),
                                       [&covered](eProduct product) { return covered.FindProduct(product); });
        if (!free)
            continue;
        for (eProduct product : products.GetProducts())
            covered.AddToOrder(product);
        mShown.push_back(picture);
    }
    for (eProduct product : order.GetProducts())
    {
        if (covered.FindProduct(product))
            continue;
        const auto found = mItems.find(product);
        if (found != mItems.end())
            mShown.push_back(found->second); // a product without a picture shows nothing
    }
    bool plate = false;
    for (TDishPicture& picture : mShown)
    {
        plate = plate || picture.plate;
        if (picture.animated)
        {
            // Each frame is one bite: pictures of 3 and 4 frames give 7.
            mFramesLeft += picture.animated->GetNumFrames();
            picture.animated->SetCurrentFrame(0);
        }
    }
    Show(mPlate, plate);

    // The setters reach only the pictures in mShown, so a newly chosen one may still stand where
    // an earlier dish was. It is placed before it becomes visible.
    SetPosition(mPosition);
    SetLayer(mBaseLayer);
    SetAlpha(mAlpha);
    SetScale(mScale);
    for (TDishPicture& picture : mShown)
        picture.sprite->SetVisible(true);
}

void TLRDishVisual::Setup(const TLRDish& dish)
{
    // The cast picks the overload for orders; without it the call would come back here without
    // end. That overload also hides both marks, so they are switched on after it.
    Setup(static_cast<const TLROrder&>(dish));
    if (dish.mQuality > 0)
        mQuality->SetVisible(true);
    Show(mChili, dish.mSpiced);
}

void TLRDishVisual::ForceEmptyPlate()
{
    Setup(TLROrder());
    // An empty order has no picture that asks for the plate, so Setup hides it and it has to be
    // shown afterwards.
    Show(mPlate, true);
}

template <class TFunction>
void TLRDishVisual::ForEachPlaced(TFunction function)
{
    for (TDishPicture& picture : mShown)
        function(picture);
    if (mChili.sprite)
        function(mChili);
    if (mPlate.sprite)
        function(mPlate);
}

void TLRDishVisual::SetPosition(const TVec2& position)
{
    mQuality->SetPosition(position + mQualityOffset);
    mPosition = position;
    UpdateTransform();
}

void TLRDishVisual::SetLayer(int layer)
{
    ForEachPlaced([layer](TDishPicture& picture) { picture.sprite->SetLayer(layer + picture.layer, true); });
    mQuality->SetLayer(layer + mQualityLayer);
    mBaseLayer = layer;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

void TLRDishVisual::SetAlpha(float alpha)
{
    mAlpha = alpha;
    ForEachPlaced([alpha](TDishPicture& picture) { picture.sprite->mDrawSpec.mAlpha = alpha; });
}

void TLRDishVisual::SetScale(float scale)
{
    mScale = scale;
    UpdateTransform();
}

void TLRDishVisual::UpdateTransform()
{
    ForEachPlaced([this](TDishPicture& picture) {
        // Offsets shrink with the pictures, so the stack keeps its shape: at scale 0.75 an offset
        // of (20, -8) becomes (15, -6).
        fx::Place(*picture.sprite, mPosition + picture.offset * mScale, mScale, mScale, 0.0f);
    });
}

void TLRDishVisual::SetVisible(bool visible)
{
    ForEachPlaced([visible](TDishPicture& picture) { picture.sprite->SetVisible(visible); });
    mQuality->SetVisible(visible);
}

void TLRDishVisual::SetEatTime(float seconds)
{
    // With 6 seconds and 7 frames the wait is 5.9 / 7, about 0.84 seconds. With one frame or none
    // the whole 5.9 seconds remain as a single wait.
    float interval = seconds - kEatMargin;
    if (mFramesLeft > 1)
        interval /= float(mFramesLeft);
    mBiteInterval = std::max(0.0f, interval); // a meal shorter than the margin: no wait between bites
    mBiteTimer = mBiteInterval;
}

void TLRDishVisual::StartEat()
{
    mEating = true;
    mQuality->SetVisible(false);
    Show(mChili, false);
    SetScale(kEatingScale);
}

void TLRDishVisual::Update(float seconds)
{
    if (!mEating)
        return;
    mBiteTimer -= seconds;
    if (mBiteTimer >= 0.0f)
        return;
    mBiteTimer = mBiteInterval - mBiteTimer;
    // The count reaching 0 ends the meal without another bite: 7 frames mean six calls of
    // TakeBite. A dish without animated pictures starts at 0 and so ends after its single wait.
    if (--mFramesLeft <= 0)
    {
        mEating = false;
        return;
    }
    TakeBite();
}

void TLRDishVisual::TakeBite()
{
    // A bite goes to a visible animated picture, chosen at random; none left skips the bite.
    const auto eligible = [](const TDishPicture& picture) { return picture.animated && picture.sprite->IsVisible(); };
    const int count = int(std::count_if(mShown.begin(), mShown.end(), eligible));
    if (count == 0)
        return;
    int pick = TGameRandom::RandRange(0, count - 1);
    for (TDishPicture& picture : mShown)
    {
        // Ineligible pictures do not use up the pick. With three eligible ones and a pick of 2,
        // the first lowers it to 1, the second to 0, and the third takes the bite.
        if (!eligible(picture) || pick-- > 0)
            continue;
        TAnimatedSprite& sprite = *picture.animated;
        // Hiding the picture after its last frame takes it out of later draws.
        if (sprite.GetCurrentFrame() < sprite.GetNumFrames() - 1)
            sprite.SetCurrentFrame(sprite.GetCurrentFrame() + 1);
        else
            sprite.SetVisible(false);
        return;
    }
}
