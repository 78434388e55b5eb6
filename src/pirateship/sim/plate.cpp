#include "pirateship/sim/plate.h"

#include <vector>

#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr float kPlateScale = 0.75f; // the plate's pictures are three quarters of their size
constexpr float kEatReserve = 0.1f;  // the last frame goes this much before the eating time ends
constexpr int kEmptyPlate = 100;

struct TPlateAnimation
{
    int code;
    const char* texture;
};

constexpr TPlateAnimation kAnimations[] = {
    {2, "restaurants/pirate_ship/items/dirty_glass_anim01"},
    {3, "restaurants/pirate_ship/items/dirty_plate_anim01"},
    {kEmptyPlate, "restaurants/pirate_ship/items/empty_plate_anim01"},
    {1000, "restaurants/pirate_ship/items/ml_item_anim01"},
    {10000, "restaurants/pirate_ship/items/mr_item_anim01"},
    {20000, "restaurants/pirate_ship/items/mr_item_anim02"},
    {100000, "restaurants/pirate_ship/items/mc_item_anim01"},
    {200000, "restaurants/pirate_ship/items/mc_item_anim02"},
    {1000000, "restaurants/pirate_ship/items/souse_anim01"},
    {2000000, "restaurants/pirate_ship/items/souse_anim02"},
};

// The station digit of a dish part: its unit and the picture slot it shows in; unit 0 for a
// value that is no part.
struct TPart
{
    int unit;
    int slot;
};

TPart PartOf(int part)
{
    switch (part)
    {
    case 1000: return {1000, 1};
    case 10000:
    case 20000: return {10000, 2};
    case 100000:
    case 200000: return {100000, 4};
    case 1000000:
    case 2000000: return {1000000, 3};
    default: return {0, 0};
    }
}

// The parts of a dish from the top: millions, hundred thousands, ten thousands, thousands; the
// plate (the hundreds) is not a part.
std::vector<int> DishParts(int code)
{
    std::vector<int> parts;
    int rest = code;
    for (int unit : {1000000, 100000, 10000, 1000})
    {
        const int part = rest / unit * unit;
        if (part == 0)
            continue;
        parts.push_back(part);
        rest -= part;
    }
    return parts;
}

} // namespace

TPSPlate::TPSPlate()
{
    Init();
    SetItem(0, false);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TAnimatedSpritePtr& sprite : mSprites)
            holder->AddChild(sprite);
}

TPSPlate::~TPSPlate()
{
    for (const TAnimatedSpritePtr& sprite : mSprites)
        fx::RemoveFromOverlay(sprite);
}

void TPSPlate::Init()
{
    mLayout = TPSItemLayout::Read();
    TResourceManager* resources = TResourceManager::GetInstance();
    for (const TPlateAnimation& animation : kAnimations)
        mAnimations[animation.code] = resources ? resources->GetAnimTexture(animation.texture, false)
                                                : TAnimatedTexture::Get(animation.texture, true);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        mSprites[slot] = TAnimatedSprite::Create(0);
        mSprites[slot]->SetVisible(false);
        fx::Place(*mSprites[slot], TVec2(), kPlateScale, kPlateScale, 0.0f);
    }
}

bool TPSPlate::SetItem(int code, bool withPlate)
{
    const int current = GetItem().code;
    if (code == 0)
        ClearItems();
    else if (code == 9)
    {
        // A dessert has no eating animation: its slot clears every picture, so it shows nothing.
        ClearItems();
        SetSimpleItem(kEmptyPlate, 0);
        SetSimpleItem(code, 1);
    }
    else if (current == 0 && code >= 2 && code <= kEmptyPlate)
        SetSimpleItem(code, 0);
    else if ((current >= 1 && current <= kEmptyPlate) || code <= kEmptyPlate)
        return false;
    else
    {
        const std::vector<int> parts = DishParts(code);
        for (int part : parts)
            if (PartOf(part).unit == 0)
                return false; // a digit no station makes: no such dish
        for (int part : parts)
            MakeMultilpeItem(part, withPlate);
    }
    mItem = TPSItemInfo{0, 0, code, 0, 0};
    return true;
}

bool TPSPlate::MakeMultilpeItem(int part, bool withPlate)
{
    mFirstEatenSlot = 1;
    const TPart station = PartOf(part);
    if (station.unit == 0)
        return false; // no station makes it: nothing to show
    const int current = GetItem().code;
    if (current % (station.unit * 10) >= station.unit)
        return false; // this station's part is already on the plate
    if (current == 0 && withPlate)
        SetSimpleItem(kEmptyPlate, 0);
    SetSimpleItem(part, station.slot);
    return true;
}

void TPSPlate::SetSimpleItem(int code, int slot)
{
    const auto found = mAnimations.find(code);
    if (found == mAnimations.end())
    {
        ClearItems();
        return;
    }
    TAnimatedSprite& sprite = *mSprites[slot];
    if (!found->second)
    {
        // A picture missing from the pack: the slot stays empty and adds no bites.
        sprite.SetVisible(false);
        return;
    }
    sprite.Stop();
    sprite.SetTexture(found->second);
    sprite.SetVisible(true);
    sprite.SetCurrentFrame(0);
    if (code != kEmptyPlate)
        mFramesLeft += found->second->GetNumFrames();
}

void TPSPlate::ClearItems()
{
    for (const TAnimatedSpritePtr& sprite : mSprites)
        sprite->SetVisible(false);
    mFramesLeft = 0;
    mEating = false;
}

void TPSPlate::SetEatTime(float seconds)
{
    const float eating = seconds - kEatReserve;
    mFrameStep = mFramesLeft > 1 ? eating / float(mFramesLeft) : eating;
    mFrameTimer = mFrameStep;
}

void TPSPlate::Update(float dt)
{
    if (!mEating)
        return;
    mFrameTimer -= dt;
    if (mFrameTimer > 0.0f)
        return;
    --mFramesLeft;
    // The overshoot of the frame that passed counts against the next one, so the frames keep to
    // the eating time instead of drifting past it.
    mFrameTimer += mFrameStep;
    for (int slot = mFirstEatenSlot; slot < kSlots; ++slot)
    {
        TAnimatedSprite& sprite = *mSprites[slot];
        const int frames = sprite.GetAnimatedTexture() ? sprite.GetAnimatedTexture()->GetNumFrames() : 0;
        if (!sprite.IsVisible() || frames <= 0)
            continue;
        if (sprite.GetCurrentFrame() < frames - 1)
            sprite.SetCurrentFrame(sprite.GetCurrentFrame() + 1);
        else
            sprite.SetVisible(false);
        break;
    }
    if (mFramesLeft <= 0)
        mEating = false;
}

void TPSPlate::SetLayer(int layer)
{
    for (int slot = 0; slot < kSlots; ++slot)
        mSprites[slot]->SetLayer(layer + mLayout.slotLayer[slot]);
    TPSGameObject::SetLayer(layer);
}

void TPSPlate::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    for (int slot = 0; slot < kSlots; ++slot)
        fx::Place(*mSprites[slot], position + mLayout.slotOffset[slot], kPlateScale, kPlateScale, 0.0f);
}
