/*
 * Represents one seat at a table: it draws the chair, tray and streak counter, owns the guest
 * sitting there and answers touches and questions about that guest. Geometry and pictures are
 * loaded in Init, which relies on the mirroring chosen earlier by SetNumber. Seating a guest
 * compares colours, updates the streak and draws the chair in; each update then drives the guest
 * until it is gone, frees the seat and slides the chair. Many answers compare guest states by
 * their numeric order, so that order matters here.
 */
#include "restaurant/guests/customerplace.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kTablesFile = "config/{world}/c_customer_tables.xml";
constexpr const char* kChairs = "restaurants/{world}/chairs/";
// Both name lists are indexed by colour, so they must keep the same order and have an entry for
// each of the kColors colours.
constexpr const char* kChairNames[] = {"chair_gray01",   "chair_red01",    "chair_green01",    "chair_blue01",
                                       "chair_yellow01", "chair_purple01", "chair_turquoise01"};
constexpr const char* kTrayNames[] = {"tray_grey01",   "tray_red01",    "tray_green01",    "tray_blue01",
                                      "tray_yellow01", "tray_purple01", "tray_turquoise01"};
// A seated guest's object layer lies this far above its own, so touches find it first.
constexpr int kTouchLayerAbove = 30;

bool Inside(const TPoint& point, const TPoly& area)
{
    return math::PointInPolygon(TVec2(float(point.x), float(point.y)), area);
}

// A guest occupies the seat's busy area until it is gone (with or without its dishes left).
bool IsSeated(const TLRCustomer* customer)
{
    // Relies on the states being declared in order: everything up to kStateLeavingTable counts as
    // seated, and null does not.
    return customer && customer->GetState() <= TLRCustomer::kStateLeavingTable;
}

} // namespace

TLRCustomerPlace::TLRCustomerPlace()
    : mChair(TSprite::Create(0)), mTray(TSprite::Create(0)), mStreak(TAnimatedSprite::Create(0))
{
    kitchen::RunOnGameClock(*mStreak);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TSpritePtr& sprite : {mChair, mTray, TSpritePtr(mStreak)})
            holder->AddChild(sprite);
}

TLRCustomerPlace::~TLRCustomerPlace()
{
    mCustomer.reset();
    fx::RemoveFromOverlay(mChair);
    fx::RemoveFromOverlay(mTray);
    fx::RemoveFromOverlay(mStreak);
}

void TLRCustomerPlace::SetColor(eCustomerColor color)
{
    // The unsigned cast turns a negative colour into a huge number, so one comparison rejects
    // values below and above the range; both fall back to gray.
    mColor = unsigned(color) < unsigned(kColors) ? color : kColorGray;
    mChair->SetTexture(mChairTextures[mColor]);
    mTray->SetTexture(mTrayTextures[mColor]);
}

void TLRCustomerPlace::SetNumber(int number)
{
    mNumber = number;
    // Even seats face the other way: seat 2 is mirrored, seat 3 is not. Init takes its offsets
    // from this flag and not from its own number argument, so the number must be set first.
    mMirrored = number % 2 == 0;
    guests::SetMirrored(*mChair, mMirrored);
    guests::SetMirrored(*mTray, mMirrored);
}

void TLRCustomerPlace::Init(int /*seats*/, int number)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(kTablesFile) : nullptr;
    const TiXmlElement* places = kitchen::ChildElement(document, "customer_places");
    const TiXmlElement* set = kitchen::ChildElement(places, "set6");
    const str placeName = str::getFormatted("place%d", number);
    const TiXmlElement* place = kitchen::ChildElement(set, placeName.get_utf8());
    if (!place)
        oxWriteDbg(str::getFormatted("Warning: seat %d: no %s in \"set6\" of %s: placed at (0, 0), never touched",
                                     number, placeName.get_utf8(), kTablesFile));

    if (places)
        InitPointers(places);
    mEmptyArea.Load(kitchen::ChildElement(place, "bbox_empty"));
    mBusyArea.Load(kitchen::ChildElement(place, "bbox_busy"));
    mSittingArea.Load(kitchen::ChildElement(place, "bbox_sitting"));

    using kitchen::AttributeFloat;
    using kitchen::AttributeInt;
    const float side = mMirrored ? -1.0f : 1.0f;
    // Offsets are measured from the chair and flipped in x for a mirrored seat: chair x 300 and
    // offset 40 give 340, or 260 when mirrored. The chair position is read at the time of the
    // call, so it must be assigned before the first use below.
    const auto fromChair = [&](const char* x, const char* y) {
        return TVec2(mChairPosition.x + side * AttributeFloat(places, x), mChairPosition.y + AttributeFloat(places, y));
    };
    mChairPosition = TVec2(AttributeFloat(place, "chair_pos_x"), AttributeFloat(place, "chair_pos_y"));
    mChairLayer = AttributeInt(place, "chair_layer");
    mEmptyChairOffset =
        TVec2(side * AttributeFloat(places, "off_chair_empty_x"), AttributeFloat(places, "off_chair_empty_y"));
    mChairSpeed = AttributeFloat(places, "chair_move_speed");
    // Starts the chair at its empty position, so it does not slide when the seat first appears.
    mChairOffset = mEmptyChairOffset;
    mTrayPosition = fromChair("tray_off_x", "tray_off_y");
    mCounterPosition = fromChair("counter_off_x", "counter_off_y");
    mCustomerPosition = fromChair("customer_off_x", "customer_off_y");
    mTrayLayer = AttributeInt(place, "tray_layer");
    mCustomerLayer = AttributeInt(place, "customer_layer");

    if (resources)
    {
        for (int color = 0; color < kColors; ++color)
        {
            mChairTextures[color] = resources->GetTexture(str(kChairs) + kChairNames[color], false);
            mTrayTextures[color] = resources->GetTexture(str(kChairs) + kTrayNames[color], false);
        }
        mStreak->SetTexture(resources->GetAnimTexture(str(kChairs) + "chair_nums", false));
    }
    // Needs the textures loaded above, since it copies them from the arrays onto the sprites.
    SetColor(mColor);
    SetPosition(mChairPosition);
    SetLayer(mChairLayer);
    SetChairState(1);
}

void TLRCustomerPlace::PlaceChair()
{
    // Chair and counter share the sliding offset and move together, while the tray stays put.
    fx::SetTranslation(*mChair, mChairPosition + mChairOffset);
    fx::SetTranslation(*mStreak, mCounterPosition + mChairOffset);
}

void TLRCustomerPlace::SetPosition(const TVec2& /*position*/)
{
    // The argument is ignored; a seat's place comes from the values loaded in Init, and the
    // object's own position is that of the tray.
    TLRObject::SetPosition(mTrayPosition);
    fx::SetTranslation(*mTray, mTrayPosition);
    PlaceChair();
}

void TLRCustomerPlace::SetLayer(int /*layer*/)
{
    mChair->SetLayer(mChairLayer, true);
    mTray->SetLayer(mTrayLayer, true);
    mStreak->SetLayer(mTrayLayer + 1, true);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
    TLRObject::SetLayer(mCustomerLayer + kTouchLayerAbove);
}

void TLRCustomerPlace::SetTint(const TColor& color)
{
    mChair->mDrawSpec.mTint = color;
    mTray->mDrawSpec.mTint = color;
}

void TLRCustomerPlace::SetChairState(int state)
{
    // State 1 is an empty seat with its chair at the empty offset; any other value draws the chair
    // in. A mere preview has no guest yet, so it leaves the counter as it is.
    mChairState = state;
    if (state == 1)
        UpdateNumsFrame(true);
    else if (mCustomer)
        UpdateNumsFrame(false);
}

void TLRCustomerPlace::UpdateNumsFrame(bool show)
{
    // Frame 0 belongs to a streak of 2, so a streak of 1 gives -1 and shows no counter.
    const int frame = mColorStreak - 2;
    if (!show || frame < 0)
    {
        mStreak->SetVisible(false);
        if (show)
            mStreak->SetCurrentFrame(0);
        return;
    }
    mStreak->SetCurrentFrame(frame);
    mStreak->SetVisible(true);
}

void TLRCustomerPlace::SetCustomer(TLRCustomer* customer)
{
    // Takes ownership and destroys any previous guest. The pointer must not be null, as it is used
    // right away.
    mCustomer.reset(customer);
    customer->SetLeftDir(mMirrored);
    // The penalty flag stays as the arrival set it: a party's later guests carry none, so a party
    // that leaves the table angry costs one penalty, as it does leaving the line.
    customer->SetState(TLRCustomer::kStateReadingMenu);
    customer->SetPosition(mCustomerPosition);
    customer->SetLayer(mCustomerLayer);
    // A gray guest takes the seat's colour before the comparison, so on a red seat it turns red
    // and counts as a match.
    if (customer->GetColor() == kColorGray)
        customer->SetColor(mColor);
    // Gray never matches. A coloured guest on a gray seat therefore starts a streak of 1 and gives
    // the seat its colour.
    if (mColor != kColorGray && customer->GetColor() == mColor)
    {
        // The score gets the streak as it was before this guest; it grows afterwards, up to
        // kMaxStreak.
        if (TLRScoreSys* score = TLRScoreSys::GetInstance())
            score->AddColor(int(mColor), mColorStreak, customer->GetPosition());
        kitchen::PlaySound("audio/sfx/game/color_match_bonus");
        customer->SetHappySound(false);
        customer->IncreaseMood(0, false);
        mColorStreak = std::min(mColorStreak + 1, kMaxStreak);
    }
    else
    {
        mColorStreak = 1;
        SetColor(customer->GetColor());
    }
    // Comes after the guest is stored, because SetChairState hides the counter only when the seat
    // has one. The new streak shows once the seat is free again.
    SetChairState(0);
    kitchen::PlaySound("audio/sfx/game/person_sit");
}

void TLRCustomerPlace::Update(float seconds)
{
    // Only kStateGone frees the seat. A guest gone with its dishes left behind stays stored, so
    // the seat still counts as taken.
    if (mCustomer && mCustomer->GetState() == TLRCustomer::kStateGone)
    {
        mCustomer.reset();
        SetChairState(1);
    }
    else if (mCustomer)
    {
        mCustomer->ClearPhotoGuard();
        mCustomer->Update(seconds);
    }
    UpdateChairPos(seconds);
}

void TLRCustomerPlace::UpdateChairPos(float seconds)
{
    // Only x slides. With speed 60 and 0.1 seconds the step is 6, so a chair at 30 goes to 24 when
    // drawn in; the min and max calls stop it exactly at the target from either side.
    float& x = mChairOffset.x;
    const float target = mEmptyChairOffset.x;
    if (mChairState == 1)
    {
        if (x == target)
            return;
        const float step = seconds * mChairSpeed;
        x = x < target ? std::min(target, x + step) : std::max(target, x - step);
    }
    else
    {
        const float step = seconds * mChairSpeed;
        x = x > 0.0f ? std::max(0.0f, x - step) : std::min(0.0f, x + step);
    }
    PlaceChair();
}

bool TLRCustomerPlace::HitTest(const TPoint& point)
{
    if (mLocked)
        return false;
    // The seat is where it is drawn: its chair and its half of the table, trays and all (the two
    // seats' areas meet in the table's middle, where a point on their common edge lies in neither,
    // and chair legs reach below them), as well as its areas; a seated guest's order bubble is hers.
    if (PictureCovers(*mChair, point) || OnItsHalfOfTheTable(point))
        return true;
    if (IsSeated(mCustomer.get()))
        return mCustomer->HitTest(point) || mCustomer->OrderBubbleCovers(point) || Inside(point, mBusyArea);
    // Also used while dishes remain after the guest has gone, since IsSeated is false by then.
    return Inside(point, mEmptyArea);
}

bool TLRCustomerPlace::OnItsHalfOfTheTable(const TPoint& point) const
{
    if (!mTable || !PictureCovers(*mTable, point))
        return false;
    const TRect drawn = PictureBounds(*mTable);
    // A table drawn from 100 to 300 has its middle at 200: a chair at 150 gets points with x below
    // 200, and a chair at 250 gets the rest, including 200 itself.
    const int middle = (drawn.left + drawn.right) / 2;
    return (point.x < middle) == (mChairPosition.x < float(middle));
}

bool TLRCustomerPlace::HitTestBBoxSitting(const TPoint& point) const
{
    // Respects the lock, whereas InSeatingArea tests the area alone.
    return !mLocked && InSeatingArea(point);
}

bool TLRCustomerPlace::InSeatingArea(const TPoint& point) const
{
    return Inside(point, mSittingArea);
}

TLRCustomerPlace* TLRCustomerPlace::FindTableMate(const std::vector<TLRCustomerPlace*>& seats,
                                                  const TLRCustomerPlace& seat)
{
    const int mate = seat.GetTableMateNumber();
    for (TLRCustomerPlace* other : seats)
        if (other->GetNumber() == mate)
            return other;
    return nullptr;
}

TPoint TLRCustomerPlace::GetTouchCentre() const
{
    // Picks the same area that HitTest uses for the guest's current state.
    return BoxCentre(IsSeated(mCustomer.get()) ? mBusyArea : mEmptyArea, TVec2(0, 0));
}

void TLRCustomerPlace::DrawTouchAreas()
{
    DrawBBox(TVec2(0, 0), IsSeated(mCustomer.get()) ? mBusyArea : mEmptyArea);
}

bool TLRCustomerPlace::IsNeedDessert() const
{
    return mCustomer && mCustomer->GetState() == TLRCustomer::kStateWaitingForDessert;
}

bool TLRCustomerPlace::IsNeedGetMoney() const
{
    // Waiting for dessert counts here too, so such a guest answers true both to this and to
    // IsNeedDessert.
    return mCustomer && (mCustomer->GetState() == TLRCustomer::kStateWaitingToPay ||
                         mCustomer->GetState() == TLRCustomer::kStateWaitingForDessert);
}

bool TLRCustomerPlace::HaveDirtyItem() const
{
    // A range test on the state order: it is already true while a happy guest is still leaving,
    // and stays true until the state passes kStateGoneDishesLeft.
    return mCustomer && mCustomer->GetState() >= TLRCustomer::kStateLeavingHappy &&
           mCustomer->GetState() <= TLRCustomer::kStateGoneDishesLeft;
}

TLROrder TLRCustomerPlace::GetDirtyItem()
{
    return mCustomer ? mCustomer->GetDirtyItem() : TLROrder();
}

bool TLRCustomerPlace::PutCustomerOrder(const TLRDish& dish)
{
    return mCustomer && mCustomer->PutCustomerOrder(dish);
}
