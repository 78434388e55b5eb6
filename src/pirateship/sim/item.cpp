/*
 * Draws one item code by splitting it into parts and showing a ready texture for each part in its
 * slot. Init has to run first, since it makes the sprites and fills the code-to-texture map that
 * SetItem and SetSimpleItem rely on. SetItem checks a new code against the one in mItem, changes
 * the pictures, then stores the item and lets UpdateQuality decide on the marker from what was
 * stored. The components, the glow and the chili go through ForEachSprite; the quality marker is a
 * separate object and needs its own call beside it.
 */
#include "pirateship/sim/item.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/itemcodes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kLayoutFile = "config/pirate_ship/items.xml";
constexpr const char* kGlowTexture = "restaurants/plate_effect";
constexpr const char* kChiliTexture = "restaurants/plate_chili_effect";

// The slot numbers index mComponents, mOffsets and mLayerOffsets and also form the layout's
// attribute names, item_0 to item_4, so renumbering a slot means changing the XML too.
constexpr int kPlateSlot = 0;
constexpr int kLeftSlot = 1;
constexpr int kRightSlot = 2;
constexpr int kSauceSlot = 3;
constexpr int kCentreSlot = 4;

float FloatAttribute(const TiXmlElement* element, const str& name)
{
    // The query leaves the value alone when the attribute is absent, so a missing attribute reads
    // as 0, just like a missing element.
    float value = 0.0f;
    if (element)
        element->QueryFloatAttribute(name, &value);
    return value;
}

int IntAttribute(const TiXmlElement* element, const str& name)
{
    int value = 0;
    if (element)
        element->QueryIntAttribute(name, &value);
    return value;
}

TVec2 OffsetAttributes(const TiXmlElement* element, const str& prefix)
{
    return TVec2(FloatAttribute(element, prefix + "_off_x"), FloatAttribute(element, prefix + "_off_y"));
}

TSpritePtr HiddenSprite(const TTexturePtr& texture)
{
    TSpritePtr sprite = TSprite::Create(0, texture);
    sprite->SetVisible(false);
    return sprite;
}

// A dish code takes at least one of these parts; only the plate may be missing.
bool IsDishOrColaWithHearts(int code)
{
    // The smallest part is 1000, so the bare plate (100), the snack and the dessert show no
    // hearts.
    return code >= psitems::kLeftUnit || code == psitems::kCola || code == psitems::kColaIce;
}

} // namespace

TPSItem::TPSItem()
{
    // Init makes the sprites, so it comes before SetItem, which hides them, and before they are
    // added to the holder.
    Init();
    SetItem(TPSItemInfo());
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        ForEachSprite([&](const TSpritePtr& sprite) { holder->AddChild(sprite); });
}

TPSItem::~TPSItem()
{
    ForEachSprite([](const TSpritePtr& sprite) { fx::RemoveFromOverlay(sprite); });
}

template <class TFunction>
void TPSItem::ForEachSprite(TFunction function)
{
    for (const TSpritePtr& sprite : mComponents)
        function(sprite);
    function(mGlow);
    function(mChili);
}

void TPSItem::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(str(kLayoutFile)) : nullptr;
    const TiXmlElement* layout = document && document->FirstChildElement()
                                     ? document->FirstChildElement()->FirstChildElement(str("items"))
                                     : nullptr;
    if (!layout)
        oxWriteDbg(str::getFormatted("Warning: TPSItem: no \"items\" element in %s: pictures stacked at the item's "
                                     "position",
                                     kLayoutFile));
    for (int slot = 0; slot < kSlots; ++slot)
    {
        mOffsets[size_t(slot)] = OffsetAttributes(layout, str::getFormatted("item_%d", slot));
        mLayerOffsets[size_t(slot)] = IntAttribute(layout, str::getFormatted("item_%d_layer_off", slot));
    }
    mChiliOffset = OffsetAttributes(layout, str("chili_pos"));
    mQualityOffset = OffsetAttributes(layout, str("quality_pos"));
    mGlowLayerOffset = IntAttribute(layout, str("plate_effect_layer_off"));
    mChiliLayerOffset = IntAttribute(layout, str("chili_layer_off"));
    mQualityLayerOffset = IntAttribute(layout, str("quality_layer_off"));

    mPictures.clear();
    // Without a resource manager the codes are still entered, with null textures, so SetSimpleItem
    // finds them and does not clear the item.
    for (const psitems::TItemPicture& picture : psitems::ItemPictures())
        mPictures[picture.code] = resources ? resources->GetTexture(str(picture.texture), false) : nullptr;
    for (TSpritePtr& sprite : mComponents)
        sprite = HiddenSprite(nullptr);
    mGlow = HiddenSprite(resources ? resources->GetTexture(str(kGlowTexture), false) : nullptr);
    mChili = HiddenSprite(resources ? resources->GetTexture(str(kChiliTexture), false) : nullptr);
    mQuality->SetVisible(false);
}

TTexturePtr TPSItem::GetPicture(int code) const
{
    const auto found = mPictures.find(code);
    return found == mPictures.end() ? nullptr : found->second;
}

void TPSItem::SetSimpleItem(int code, int slot)
{
    const auto found = mPictures.find(code);
    if (found == mPictures.end())
    {
        ClearItems();
        return;
    }
    const TSpritePtr& sprite = mComponents[size_t(slot)];
    sprite->SetTexture(found->second);
    sprite->SetVisible(true);
}

void TPSItem::ClearItems()
{
    ForEachSprite([](const TSpritePtr& sprite) { sprite->SetVisible(false); });
    mQuality->SetVisible(false);
}

// The new item replaces the stored one and is not summed with it, while pictures of earlier dish
// parts stay up: 11100 set over 1100 adds the right part beside the left. To show fewer parts or
// to swap a simple item, set the empty item first.
bool TPSItem::SetItem(TPSItemInfo item)
{
    const int current = mItem.code;
    const int code = item.code;
    if (code == psitems::kEmpty)
        ClearItems();
    else if (current == psitems::kEmpty && (code == psitems::kDessert || code == psitems::kSnack))
    {
        // Served on a plate, stored as they are.
        SetSimpleItem(code, kCentreSlot);
        SetSimpleItem(psitems::kPlate, kPlateSlot);
    }
    else
    {
        // On an empty item, codes 2 to 99 are a single picture in the plate's slot. Code 1 has no
        // picture and falls through to the refusal below.
        if (current == psitems::kEmpty && code >= 2 && code < psitems::kPlate)
            SetSimpleItem(code, kPlateSlot);
        else
        {
            // Nothing goes over a simple item or a bare plate, and the plate alone shows nowhere.
            if ((current >= 1 && current <= psitems::kPlate) || code <= psitems::kPlate)
                return false;
            // For 2011100 the sauce slot takes 2000000, the centre is skipped, the right slot
            // takes 10000 and the left 1000, which leaves 100, the plate.
            int rest = code;
            const auto showPart = [&](int unit, int slot) {
                if (rest < unit)
                    return;
                // The part keeps its digit, so 21100 with the right unit gives 20000, the map key
                // of the second right part.
                const int part = rest / unit * unit;
                SetSimpleItem(part, slot);
                rest -= part;
            };
            // Larger units go first: dividing 11100 by 1000 before the right part is taken off
            // would give 11000, a code without a picture.
            showPart(psitems::kSauceUnit, kSauceSlot);
            showPart(psitems::kCentreUnit, kCentreSlot);
            showPart(psitems::kRightUnit, kRightSlot);
            showPart(psitems::kLeftUnit, kLeftSlot);
            // A rest of 0 means the dish came without its plate, so 11000 is stored as 11100; a
            // rest of 100 shows the plate is already counted.
            if (rest == 0)
                item.code += psitems::kPlate;
            SetSimpleItem(psitems::kPlate, kPlateSlot);
            mGlow->SetVisible(false);
        }
        mChili->SetVisible(item.chili > 0);
    }
    mItem = item;
    UpdateQuality();
    return true;
}

void TPSItem::UpdateQuality()
{
    mQuality->SetVisible(mQualityShown && IsDishOrColaWithHearts(mItem.code) && mItem.quality != 0);
    mQuality->Update();
}

void TPSItem::HideQuality()
{
    // No method sets this flag back, so the marker stays hidden for later items as well.
    mQualityShown = false;
    mQuality->SetVisible(false);
}

void TPSItem::StartQualityScale()
{
    // A pulse of 0 means idle, so a caller may ask on every update without restarting the swell.
    if (mQuality->mPulse == 0.0f)
        mQuality->mPulse = 1.0f;
}

// The calls have to alternate: a second false in a row would put away the empty item, and true
// with nothing put away clears what is shown.
void TPSItem::SetVisible(bool visible)
{
    if (visible)
        SetItem(mHiddenItem);
    else
    {
        mHiddenItem = GetItem();
        SetItem(TPSItemInfo());
    }
}

void TPSItem::SetTint(TColor tint)
{
    for (const TSpritePtr& sprite : mComponents)
        sprite->mDrawSpec.mTint = tint;
}

void TPSItem::SetAlpha(float alpha)
{
    ForEachSprite([&](const TSpritePtr& sprite) { sprite->mDrawSpec.mAlpha = alpha; });
}

void TPSItem::SetLayer(int layer)
{
    mGlow->SetLayer(layer + mGlowLayerOffset, false);
    mChili->SetLayer(layer + mChiliLayerOffset, false);
    mQuality->SetLayer(layer + mQualityLayerOffset);
    for (int slot = 0; slot < kSlots; ++slot)
        mComponents[size_t(slot)]->SetLayer(layer + mLayerOffsets[size_t(slot)], false);
    TPSGameObject::SetLayer(layer);
}

void TPSItem::SetPosition(const TVec2& position)
{
    for (int slot = 0; slot < kSlots; ++slot)
        fx::SetTranslation(*mComponents[size_t(slot)], position + mOffsets[size_t(slot)]);
    // The glow has no offset of its own and follows the plate's slot.
    fx::SetTranslation(*mGlow, position + mOffsets[kPlateSlot]);
    fx::SetTranslation(*mChili, position + mChiliOffset);
    mQuality->SetPosition(position + mQualityOffset);
}

void TPSItem::SetScale(float scale)
{
    ForEachSprite([&](const TSpritePtr& sprite) {
        // Each picture is scaled about its present place, so the distances between the parts do
        // not scale with them.
        const TVec3 translation = sprite->mDrawSpec.mMatrix[2];
        fx::Place(*sprite, TVec2(translation.x, translation.y), scale, scale, 0.0f);
    });
}

bool TPSItem::DrawnCovers(const TPoint& point) const
{
    for (const TSpritePtr& sprite : mComponents)
        if (sprite && PictureCovers(*sprite, point))
            return true;
    return false;
}

bool TPSItem::HitTest(const TPoint& point, const TDrawSpec& spec)
{
    // A hidden sprite keeps its last texture, so visibility is checked before the hit.
    for (const TSpritePtr& sprite : mComponents)
        if (sprite->IsVisible() && sprite->HitTest(point, spec, 0, 0))
            return true;
    return false;
}
