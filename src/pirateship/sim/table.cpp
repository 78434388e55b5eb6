/*
 * Runs one seat of the pirate ship: its chair, tray and streak number, and the guest who sits
 * there. SetCustomer takes the guest over and compares its colour with the chair's; Update then
 * drives the guest, deletes it once it is gone and slides the chair in or out. AquireKettaItem
 * decides what the heroine's two hands give the guest, and the hit tests choose their areas by
 * whether someone is seated. The seat, tray and streak positions are worked out from the chair's
 * in Init.
 */
#include "pirateship/sim/table.h"

#include <algorithm>

#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/scoresys.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/timer.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using xmlattr::AttributeFloat;
using xmlattr::AttributeInt;
using xmlattr::ChildElement;

namespace {

constexpr const char* kChairs = "restaurants/{world}/chairs/";
constexpr const char* kChairNames[TPSCustomerPlace::kColors] = {"chair_gray01",     "chair_red01",    "chair_green01",
                                                                "chair_blue01",     "chair_yellow01", "chair_purple01",
                                                                "chair_turquoise01"};
constexpr const char* kTrayNames[TPSCustomerPlace::kColors] = {
    "tray_grey01", "tray_red01", "tray_green01", "tray_blue01", "tray_yellow01", "tray_purple01", "tray_turquoise01"};
// The table's own layer lies this far above its guest's, so taps find the table's guest first.
constexpr int kTouchLayerAbove = 30;

// A guest occupies the table's busy area until it is gone (with or without its dishes left).
bool IsSeated(const TPSCustomer* customer)
{
    // Rests on the order of the guest states: each one up to kStateLeavingTableAngry counts as
    // seated. A state added to that list must go on the right side of it, or the hit tests use the
    // wrong area.
    return customer && customer->GetState() <= TPSCustomer::kStateLeavingTableAngry;
}

// Hands the item over: the hand is left empty.
TPSItemInfo TakeFrom(TPSItemInfo& hand)
{
    const TPSItemInfo item = hand;
    hand = TPSItemInfo();
    return item;
}

} // namespace

TPSCustomerPlace::TPSCustomerPlace()
    : mChair(TSprite::Create(0)), mTray(TSprite::Create(0)), mStreak(TAnimatedSprite::Create(0))
{
    if (const TTimer* timer = GetShellLink().gameTimer)
        mStreak->SetClock(timer->GetClock());
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TSpritePtr& sprite : {mChair, mTray, TSpritePtr(mStreak)})
            holder->AddChild(sprite);
}

TPSCustomerPlace::~TPSCustomerPlace()
{
    mCustomer.reset();
    fx::RemoveFromOverlay(mChair);
    fx::RemoveFromOverlay(mTray);
    fx::RemoveFromOverlay(mStreak);
}

void TPSCustomerPlace::SetNumber(int number)
{
    mNumber = number;
    // Even numbers are mirrored. Init reads this flag for its offsets but does not set it, so
    // SetNumber has to come first.
    mMirrored = number % 2 == 0;
    fx::SetMirrored(*mChair, mMirrored);
    fx::SetMirrored(*mTray, mMirrored);
}

void TPSCustomerPlace::SetColor(int color)
{
    // A colour outside the table reads as 0, which keeps the texture lookups below within their
    // arrays.
    color = color >= 0 && color < kColors ? color : 0;
    TPSGameObject::SetColor(color);
    mChair->SetTexture(mChairTextures[color]);
    mTray->SetTexture(mTrayTextures[color]);
}

void TPSCustomerPlace::Init(int /*count*/, int number)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(kFile) : nullptr;
    const TiXmlElement* places = ChildElement(document, "customer_places");
    const str placeName = str::getFormatted("place%d", number);
    const TiXmlElement* place = places ? ChildElement(ChildElement(places, "set6"), placeName.get_utf8()) : nullptr;
    if (!place)
        oxWriteDbg(str::getFormatted("Warning: table %d: no \"customer_places\" / \"set6\" / \"%s\" in %s: it "
                                     "stands at (0, 0) and takes no taps",
                                     number, placeName.get_utf8(), kFile));

    InitPointers(places);
    InitBBox(ChildElement(place, "bbox_empty"), mFreeArea);
    InitBBox(ChildElement(place, "bbox_busy"), mBusyArea);
    InitBBox(ChildElement(place, "bbox_sitting"), mSeatArea);

    // Mirrored tables stand on the other side of their barrel: every x offset turns round.
    const float side = mMirrored ? -1.0f : 1.0f;
    // Offsets count from the chair, and only x is mirrored: with the chair at x 400 and an offset
    // of 30, a plain seat gets 430 and a mirrored one 370.
    mChairPosition = TVec2(AttributeFloat(place, "chair_pos_x"), AttributeFloat(place, "chair_pos_y"));
    const auto fromChair = [&](const char* x, const char* y) {
        return TVec2(mChairPosition.x + side * AttributeFloat(places, x), mChairPosition.y + AttributeFloat(places, y));
    };
    mChairLayer = AttributeInt(place, "chair_layer");
    mEmptyChairOffset =
        TVec2(side * AttributeFloat(places, "off_chair_empty_x"), AttributeFloat(places, "off_chair_empty_y"));
    // The chair starts fully at its empty offset, so it does not slide when the level opens.
    mChairOffset = mEmptyChairOffset;
    mChairSpeed = AttributeFloat(places, "chair_move_speed");
    mTrayPosition = fromChair("tray_off_x", "tray_off_y");
    mStreakPosition = fromChair("counter_off_x", "counter_off_y");
    mTrayLayer = AttributeInt(place, "tray_layer");
    mSeatPosition = fromChair("customer_off_x", "customer_off_y");
    mSeatLayer = AttributeInt(place, "customer_layer");

    for (int color = 0; color < kColors; ++color)
    {
        mChairTextures[color] = fx::Texture(str(kChairs) + kChairNames[color]);
        mTrayTextures[color] = fx::Texture(str(kChairs) + kTrayNames[color]);
    }
    if (resources)
        mStreak->SetTexture(resources->GetAnimTexture(str(kChairs) + "chair_nums", false));
    // The colour is set again because its textures exist only now. SetPosition and SetLayer ignore
    // their arguments and use the fields read above, so these calls must stay below the reading.
    SetColor(GetColor());
    SetPosition(mChairPosition);
    SetLayer(mChairLayer);
    SetChairState(1);
}

void TPSCustomerPlace::PlaceChair()
{
    // Chair and streak number share one offset, so the number travels with the sliding chair.
    fx::SetTranslation(*mChair, mChairPosition + mChairOffset);
    fx::SetTranslation(*mStreak, mStreakPosition + mChairOffset);
}

void TPSCustomerPlace::SetPosition(const TVec2& /*position*/)
{
    // The object's own position is the tray's, not the chair's; the argument is not used.
    TPSGameObject::SetPosition(mTrayPosition);
    fx::SetTranslation(*mTray, mTrayPosition);
    PlaceChair();
}

void TPSCustomerPlace::SetLayer(int /*layer*/)
{
    mChair->SetLayer(mChairLayer, true);
    mTray->SetLayer(mTrayLayer, true);
    mStreak->SetLayer(mTrayLayer + 1, true);
    TPSGameObject::SetLayer(mSeatLayer + kTouchLayerAbove);
}

void TPSCustomerPlace::SetTint(TColor tint)
{
    mChair->mDrawSpec.mTint = tint;
    mTray->mDrawSpec.mTint = tint;
}

// State 1 is the empty chair, which shows the streak number; with a guest seated, another state
// hides it. The sliding itself is left to UpdateChairPos.
void TPSCustomerPlace::SetChairState(int state)
{
    mChairState = state;
    if (state == 1)
        UpdateNumsFrame(true);
    else if (mCustomer)
        UpdateNumsFrame(false);
}

void TPSCustomerPlace::UpdateNumsFrame(bool show)
{
    // A streak below 2 has no number. The frames start at streak 2, so a streak of 2 shows frame 0
    // and a streak of 4 shows frame 2.
    if (!show || mColorStreak < 2)
    {
        mStreak->SetVisible(false);
        return;
    }
    mStreak->SetCurrentFrame(mColorStreak - 2);
    mStreak->SetVisible(true);
}

void TPSCustomerPlace::SetCustomer(TPSCustomer* customer)
{
    if (!customer)
        return;
    // The table owns the guest from here on, and a guest still held is deleted.
    mCustomer.reset(customer);
    customer->SetLeftDir(mMirrored);
    customer->SetPenalty(true);
    customer->SetState(TPSCustomer::kStateReadingMenu);
    customer->SetPosition(mSeatPosition, true);
    customer->SetLayer(mSeatLayer);
    // A guest without a colour takes the chair's, and so counts as a match below if the chair has
    // one.
    if (customer->GetColor() == 0)
        customer->SetColor(GetColor());
    if (GetColor() != 0 && customer->GetColor() == GetColor())
    {
        // The score gets the streak as it stood before this guest: after one guest has coloured
        // the chair, the first match reports 1 and leaves 2.
        if (TPSScoreSys* score = TPSScoreSys::GetInstance())
            score->AddColor(GetColor(), mColorStreak, customer->GetPosition());
        fx::PlaySound(str("audio/sfx/game/color_match_bonus"));
        customer->SetHappySound(false);
        customer->IncreaseMood(0, false);
        // Set once more so that the guest reads the menu whatever state IncreaseMood left it in.
        customer->SetState(TPSCustomer::kStateReadingMenu);
        mColorStreak = std::min(mColorStreak + 1, kMaxStreak);
    }
    else
    {
        // No match, or no colour on either side: the chair takes the guest's colour and this guest
        // is the first of a new streak.
        mColorStreak = 1;
        SetColor(customer->GetColor());
    }
    SetChairState(0);
    fx::PlaySound(str("audio/sfx/game/person_sit"));
}

bool TPSCustomerPlace::DirtyPlate() const
{
    // The guest object outlives the visit here: it stays at the table as the holder of the dirty
    // dishes.
    return mCustomer && mCustomer->GetState() == TPSCustomer::kStateGoneDishesLeft;
}

void TPSCustomerPlace::SetOrderBlink(bool blink)
{
    if (mCustomer)
        mCustomer->SetOrderBlink(blink);
}

TPSItemInfo TPSCustomerPlace::GetItem()
{
    return mCustomer ? mCustomer->GetItem() : TPSGameObject::GetItem();
}

bool TPSCustomerPlace::SetItem(TPSItemInfo item)
{
    return mCustomer && mCustomer->SetItem(item);
}

void TPSCustomerPlace::Update(float dt)
{
    // A guest that reaches kStateGone during its own Update stays until the next frame, when it is
    // deleted here and the chair is freed.
    if (mCustomer && mCustomer->GetState() == TPSCustomer::kStateGone)
    {
        mCustomer.reset();
        SetChairState(1);
    }
    else if (mCustomer)
    {
        // Already on the heroine's way with its order in her hands: no more mood is lost.
        mCustomer->SetMoodFreeze(IsPointed() && mCustomer->IsOrderBlinking());
        mCustomer->Update(dt);
        if (mCustomer->GetState() == TPSCustomer::kStatePhotoWish)
            mPhoto = true;
        else if (mPhoto)
        {
            // First frame after the photo wish ended: the guest's picture goes back to the seat's
            // layer, once.
            mPhoto = false;
            mCustomer->SetCustomerPictureLayer(mSeatLayer);
        }
    }
    // Runs without a guest too, as an empty chair still has to slide out.
    UpdateChairPos(dt);
}

void TPSCustomerPlace::UpdateChairPos(float dt)
{
    // Only x slides; y keeps its value from Init. An empty plain chair moves towards negative x
    // and a mirrored one towards positive, so the empty offset in the file must not be above 0.
    // With an offset of -20, speed 100 and dt 0.05, x goes 0, -5, -10, -15, -20 and comes back in
    // the same steps once a guest sits.
    float& x = mChairOffset.x;
    const float step = dt * mChairSpeed;
    if (mChairState == 1)
    {
        const float target = mEmptyChairOffset.x;
        // Exact comparison works because the clamping below lands on the target itself.
        if (x == target)
            return;
        x = mMirrored ? std::min(target, x + step) : std::max(target, x - step);
    }
    else
        x = mMirrored ? std::max(0.0f, x - step) : std::min(0.0f, x + step);
    PlaceChair();
}

bool TPSCustomerPlace::HitTest(const TPoint& point, const TDrawSpec& /*spec*/)
{
    return !mLocked && HitTestDrawn(point);
}

bool TPSCustomerPlace::HitTestDrawn(const TPoint& point) const
{
    // The table's boxes are in screen coordinates already, hence the origin and the scale of 1
    // here and in the HitBBox calls.
    static const TDrawSpec screen(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    if (IsSeated(mCustomer.get()))
        return mCustomer->HitTest(point, screen) || HitBBox(point, TVec2(0, 0), mBusyArea) || GuestDrawnAt(point);
    return HitBBox(point, TVec2(0, 0), mFreeArea);
}

bool TPSCustomerPlace::GuestDrawnAt(const TPoint& point) const
{
    const TPSCustomer* guest = mCustomer.get();
    if (!IsSeated(guest))
        return false;
    if (guest->GetCloud().DrawnCovers(point))
        return true;
    if (PictureCovers(*guest->GetBodySprite(), point) || PictureCovers(*mTray, point))
        return true;
    // A slot may have no sprite and is then skipped.
    for (int slot = 0; slot < TPSItemLayout::kSlots; ++slot)
        if (const TAnimatedSpritePtr& dish = guest->GetPlate().GetSlotSprite(slot); dish && PictureCovers(*dish, point))
            return true;
    return false;
}

bool TPSCustomerPlace::HitTestBBoxSitting(const TPoint& point) const
{
    return !mLocked && HitTestSittingArea(point);
}

bool TPSCustomerPlace::PicturesCover(const TPoint& point) const
{
    // The lock is not looked at here or in HitTestSittingArea: the queue's HitPlaces needs to find
    // a locked seat before it can turn to the free one at the same table.
    if (PictureCovers(*mChair, point))
        return true;
    return IsSeated(mCustomer.get()) && mCustomer->GetBodySprite() && PictureCovers(*mCustomer->GetBodySprite(), point);
}

bool TPSCustomerPlace::HitTestSittingArea(const TPoint& point) const
{
    return HitBBox(point, TVec2(0, 0), mSeatArea);
}

void TPSCustomerPlace::DrawTouchAreas()
{
    DrawBBox(TVec2(0, 0), IsSeated(mCustomer.get()) ? mBusyArea : mFreeArea);
}

// Tries the answers in a fixed order: photo wish, coffee, the wanted item, then a dessert wish
// with nothing fitting in hand. A trial leaves the guest alone, but the item is still taken out of
// the hand passed in, so a caller who only asks should pass copies.
bool TPSCustomerPlace::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial)
{
    if (!mCustomer)
        return false;
    int state = mCustomer->GetState();
    if (state == TPSCustomer::kStatePhotoWish || state == TPSCustomer::kStateUnused24)
    {
        // The empty item is the answer to the wish; both hands stay as they are.
        if (!trial)
            SetItem(TPSItemInfo());
        return true;
    }
    // A short reaction does not change what the guest is waiting for.
    if (state == TPSCustomer::kStateGladStanding || state == TPSCustomer::kStateGladSeated ||
        state == TPSCustomer::kStateMakingNoise)
        state = mCustomer->GetOldState();
    const int wanted = mCustomer->GetItem().code;
    const bool clearing = wanted == psitems::kDirtyGlass || wanted == psitems::kDirtyPlate;
    // Paying or wanting dessert comes before a coffee.
    const bool coffeeWelcome = state != TPSCustomer::kStateReadyToPay && state != TPSCustomer::kStateWaitingForDessert;

    bool handed = false;
    TPSItemInfo item;
    // Coffee goes ahead of the wish itself: with coffee in the first hand and the wanted dish in
    // the second, this call gives the coffee and the dish waits for the next one.
    if (first.code == psitems::kCoffee && coffeeWelcome && !clearing)
    {
        item = TakeFrom(first);
        handed = true;
    }
    else if (second.code == psitems::kCoffee && coffeeWelcome)
    {
        if (clearing)
            return false;
        item = TakeFrom(second);
        handed = true;
    }
    if (!handed)
    {
        // Payment and dirty dishes are not served from the hands, so the answer is false.
        if (wanted == psitems::kPayment || clearing)
            return false;
        // A guest without a wish (code 0) takes nothing from an empty hand.
        TPSItemInfo* hand = wanted == 0             ? nullptr
                            : first.code == wanted  ? &first
                            : second.code == wanted ? &second
                                                    : nullptr;
        // At most one hand is emptied per call; if both hold the wanted item, the first gives it.
        if (hand)
        {
            item = TakeFrom(*hand);
            handed = true;
        }
    }
    // A dessert wish is answered even with empty hands: the guest then pays and leaves.
    if (!handed && wanted != psitems::kDessert)
        return false;
    // For a dessert wish without a dessert in hand, the item is still the empty one it started as.
    if (!trial)
        SetItem(item);
    return true;
}
