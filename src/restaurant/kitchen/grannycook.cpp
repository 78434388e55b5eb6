/*
 * Holds what the granny cooks share: the table and body sprites, the order buttons, the queue of
 * ordered products with its tickets, and the pictures and sounds per product. A derived cook fills
 * mSlots and calls InitShared, then takes products from mQueue and steers her with mWalkTarget and
 * MoveGranny. An order comes in through OnOrderTrigger, and a change of the queue must be followed
 * by UpdateWorkTickets, which brings the tickets and the buttons' full state in line. SetPosition
 * places everything relative to one point.
 */
#include "restaurant/kitchen/grannycook.h"

#include <algorithm>
#include <cmath>

#include "ox/oxos.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/geometry.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

str Key(const char* prefix, eProduct product)
{
    return str(prefix) + TTags<eProduct>::getTag(product);
}

} // namespace

TLRGrannyCook::TLRGrannyCook(unsigned level, const TLayers& layers)
    : mLevel(level), mTable(TSprite::Create(1)), mBody(TAnimatedSprite::Create(0)), mCooked(TAnimatedSprite::Create(0)),
      mMoved(TSprite::Create(0)), mLayers(layers)
{
    kitchen::RunOnGameClock(*mBody);
    mBody->Play(str("idle"));
    mCooked->SetVisible(false);
    kitchen::RunOnGameClock(*mCooked);
    mMoved->SetVisible(false);
    // As children of the body these two move with her, and just the body and the table need adding
    // to the overlay and removing from it.
    mBody->AddChild(mCooked);
    mBody->AddChild(mMoved);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mTable);
        holder->AddChild(mBody);
    }
}

TLRGrannyCook::~TLRGrannyCook()
{
    fx::RemoveFromOverlay(mTable);
    fx::RemoveFromOverlay(mBody);
    for (const TSpritePtr& ticket : mTickets)
        fx::RemoveFromOverlay(ticket);
}

void TLRGrannyCook::ReadFixed(const TiXmlElement* element, const char* key, TTimeInterval& interval)
{
    // Equal ends leave the interval no spread: it has one fixed length.
    interval.minimum = interval.maximum = kitchen::AttributeFloat(element, key);
}

void TLRGrannyCook::InitShared(const TiXmlElement* root, bool cooked)
{
    // The buttons have to exist before the product maps are read, as InitProductMaps checks the
    // pictures of each button's product.
    InitOrders(root);
    InitProductMaps(root, cooked);
    InitBody(root);
}

void TLRGrannyCook::ReadLevelCookingTime(const TiXmlElement* root)
{
    // Level 2 reads "cooking_time2".
    ReadFixed(root, str::getFormatted("cooking_time%d", int(mLevel)).get_utf8(), mCooking);
}

void TLRGrannyCook::InitOrders(const TiXmlElement* root)
{
    kitchen::ForEachChildElement(root, "order_button", [this](const TiXmlElement* element) {
        auto* button = new TLRTrigger();
        button->Init(element, element);
        button->SetActive(true);
        button->mOrdered.Subscribe(MakeDelegate(this, &TLRGrannyCook::OnOrderTrigger));
        mButtons.push_back({button, kitchen::AttributeVec2(element, "offset")});
    });
    mFirstTicketOffset = kitchen::AttributeVec2(root, "offset_first_ticket");
    mNextTicketOffset = kitchen::AttributeVec2(root, "offset_next_ticket");
    const int maximum = kitchen::AttributeInt(root, "max_order_count");
    // A negative number must not reach the unsigned limit, where it would become a huge one. With
    // a limit of 0, OnOrderTrigger turns every order away.
    mMaxOrders = maximum > 0 ? unsigned(maximum) : 0;
    mQueue.reserve(mMaxOrders);
    mTickets.reserve(mMaxOrders);
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    // One ticket per place in the queue, made once and hidden; UpdateWorkTickets later changes
    // just its texture and visibility.
    for (unsigned i = 0; i < mMaxOrders; ++i)
    {
        TSpritePtr ticket = TSprite::Create(2);
        ticket->SetVisible(false);
        if (holder)
            holder->AddChild(ticket);
        mTickets.push_back(ticket);
    }
}

void TLRGrannyCook::InitProductMaps(const TiXmlElement* root, bool cooked)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    for (int value = 0; value < kProductCount; ++value)
    {
        const eProduct product = eProduct(value);
        const str ticket = kitchen::AttributeText(root, Key("ticket_", product).get_utf8());
        const str animation = kitchen::AttributeText(root, Key("cooked_", product).get_utf8());
        const str moved = kitchen::AttributeText(root, Key("moved_", product).get_utf8());
        const str cooking = kitchen::AttributeText(root, Key("sound_cooking_", product).get_utf8());
        const str ready = kitchen::AttributeText(root, Key("sound_ready_", product).get_utf8());
        // A product without the attribute gets no entry in the map, and the methods that show or
        // play one look it up with find and handle its absence.
        if (resources && !ticket.empty())
            mTicketTextures[product] = resources->GetTexture(ticket, true);
        // With cooked false these pictures are neither loaded nor missed in the check below.
        if (resources && cooked && !animation.empty())
            mCookedAnimations[product] = resources->GetAnimTexture(animation, true);
        if (resources && !moved.empty())
            mMovedTextures[product] = resources->GetTexture(moved, true);
        if (!cooking.empty())
            mCookingSounds[product] = cooking;
        if (!ready.empty())
            mReadySounds[product] = ready;
    }
    // Only products that have a button are checked; others may lack pictures without a warning.
    for (const TTrigger& trigger : mButtons)
    {
        const eProduct product = trigger.button->GetProductType();
        const bool noCooked = cooked && mCookedAnimations.count(product) == 0;
        const bool noMoved = mMovedTextures.count(product) == 0;
        if (noCooked || noMoved)
            oxWriteDbg(str::getFormatted("Warning: %s: order button of %s without %s picture: nothing shows it",
                                         TTags<eObjectID>::getTag(GetObjectID()), TTags<eProduct>::getTag(product),
                                         noCooked && noMoved ? "\"cooked_\" or \"moved_\""
                                         : noCooked          ? "\"cooked_\""
                                                             : "\"moved_\""));
    }
}

void TLRGrannyCook::InitBody(const TiXmlElement* root)
{
    if (TResourceManager* resources = TResourceManager::GetInstance())
    {
        mTable->SetTexture(resources->GetTexture(kitchen::AttributeText(root, "texture_table"), true));
        mStand = resources->GetAnimTexture(kitchen::AttributeText(root, "texture_granny_stand"), true);
        mWork = resources->GetAnimTexture(kitchen::AttributeText(root, "texture_granny_work"), true);
        mBring = resources->GetAnimTexture(kitchen::AttributeText(root, "texture_granny_bring"), true);
        mReturn = resources->GetAnimTexture(kitchen::AttributeText(root, "texture_granny_return"), true);
    }
    mBody->SetTexture(mStand);
    mBodyOffset = kitchen::AttributeVec2(root, "offset_granny");
    mCooked->SetLayer(kitchen::AttributeInt(root, "cooked_layer"));
    fx::SetTranslation(*mCooked, kitchen::AttributeVec2(root, "cooked_offset"));
    mMoved->SetLayer(kitchen::AttributeInt(root, "moved_layer"));
    fx::SetTranslation(*mMoved, kitchen::AttributeVec2(root, "moved_offset"));
    mMoveSpeed = kitchen::AttributeFloat(root, "move_speed");
    // A uniform scale of the body; its translation stays.
    const float scale = kitchen::AttributeFloat(root, "granny_scale");
    TMat3& matrix = mBody->mDrawSpec.mMatrix;
    matrix[0] = TVec3(scale, 0.0f, 0.0f);
    matrix[1] = TVec3(0.0f, scale, 0.0f);
}

void TLRGrannyCook::GetChildObjects(std::list<TLRObject*>& objects)
{
    for (const TSlot& slot : mSlots)
    {
        objects.push_back(slot.object);
        AppendSlotChildren(slot.object, objects);
    }
    for (const TTrigger& trigger : mButtons)
        objects.push_back(trigger.button);
}

void TLRGrannyCook::ActivateProductTrigger(eProduct product, bool on)
{
    for (const TTrigger& trigger : mButtons)
        if (trigger.button->GetProductType() == product)
            trigger.button->SetActive(on);
    // Buttons that are off stand out of reach, and SetPosition is what moves them there or back.
    SetPosition(GetPosition());
}

void TLRGrannyCook::OnOrderTrigger(eProduct product)
{
    if (mQueue.size() >= mMaxOrders)
        return; // the button says it is full, so the heroine does not press it
    mQueue.push_back(product);
    UpdateWorkTickets();
}

void TLRGrannyCook::UpdateWorkTickets()
{
    // A full list takes no order: her buttons say so to whoever comes to press them.
    for (const TTrigger& trigger : mButtons)
        trigger.button->SetFull(mQueue.size() >= mMaxOrders);
    // Ticket i belongs to queue place i, not to an order: when the first of two orders leaves,
    // ticket 0 takes the picture of the second and ticket 1 is hidden.
    for (size_t i = 0; i < mTickets.size(); ++i)
    {
        if (i >= mQueue.size())
        {
            mTickets[i]->SetVisible(false);
            continue;
        }
        const auto texture = mTicketTextures.find(mQueue[i]);
        if (texture == mTicketTextures.end())
            continue; // keeps what it showed
        mTickets[i]->SetTexture(texture->second);
        mTickets[i]->SetVisible(true);
    }
}

bool TLRGrannyCook::MoveGranny(float seconds)
{
    // StepTowards moves mCurrentPosition itself; at a speed of 200, 0.02 seconds allow a step of
    // 4. The result is true once the target is reached, and callers change state on it.
    const bool arrived = math::StepTowards(mCurrentPosition, mWalkTarget, seconds * mMoveSpeed);
    fx::SetTranslation(*mBody, mCurrentPosition);
    return arrived;
}

bool TLRGrannyCook::IsQueued(eProduct product) const
{
    return std::find(mQueue.begin(), mQueue.end(), product) != mQueue.end();
}

bool TLRGrannyCook::SourceSlotHolds(eProduct product) const
{
    // The cast holds just for cooks whose slots are TLRSource objects. TLRGranny, whose slots are
    // burners, has its own FilterProducts and does not come here.
    return std::any_of(mSlots.begin(), mSlots.end(), [product](const TSlot& slot) {
        return static_cast<const TLRSource*>(slot.object)->GetProductType() == product;
    });
}

const TLRGrannyCook::TSlot* TLRGrannyCook::FirstEmptySourceSlot() const
{
    const auto empty = std::find_if(mSlots.begin(), mSlots.end(), [](const TSlot& slot) {
        return static_cast<const TLRSource*>(slot.object)->GetProductType() == kProductNone;
    });
    return empty == mSlots.end() ? nullptr : &*empty;
}

void TLRGrannyCook::FilterProducts(TLROrder& order) const
{
    // Keeps a product only if it is neither waiting in the queue nor already lying in a slot, so
    // that it is not made twice.
    Filter(order, [this](eProduct product) { return !IsQueued(product) && !SourceSlotHolds(product); });
}

void TLRGrannyCook::PlayBody(const TAnimatedTexturePtr& animation, const char* timeline)
{
    // Texture first, as the timeline name belongs to the animation: "work" goes with mWork,
    // "move_back" with mReturn.
    mBody->SetTexture(animation);
    mBody->Stop();
    mBody->Play(str(timeline));
}

void TLRGrannyCook::ShowCooked(eProduct product, const char* timeline)
{
    // Without a picture of its own the product hides the sprite, which would otherwise go on
    // showing the one before.
    const auto animation = mCookedAnimations.find(product);
    if (animation == mCookedAnimations.end())
    {
        mCooked->SetVisible(false); // reported at Init
        return;
    }
    mCooked->SetTexture(animation->second);
    mCooked->SetVisible(true);
    mCooked->Stop();
    mCooked->Play(str(timeline));
}

void TLRGrannyCook::SetMoved(eProduct product, bool shown)
{
    const auto texture = mMovedTextures.find(product);
    if (texture == mMovedTextures.end())
    {
        mMoved->SetVisible(false); // reported at Init
        return;
    }
    // The texture is set even when the picture stays hidden, so it already fits the product when
    // it is shown later.
    mMoved->SetTexture(texture->second);
    mMoved->SetVisible(shown);
}

bool TLRGrannyCook::WorksFast()
{
    const TUserData* user = TUserData::GetInstance();
    // Level 1 of this upgrade makes no difference here, and without user data the answer is false.
    return user && user->mLevelData.mUpgMorva >= 2;
}

void TLRGrannyCook::PlayProductSound(const std::map<eProduct, str>& sounds, eProduct product)
{
    const auto sound = sounds.find(product);
    if (sound != sounds.end())
        kitchen::PlaySound(sound->second);
}

void TLRGrannyCook::SetLayer(int layer)
{
    // For a base layer of 40 the table is on 40, the body on 41 and the slots on 50; buttons and
    // tickets use the offsets given to the constructor.
    mTable->SetLayer(layer);
    mBody->SetLayer(layer + 1);
    for (const TSlot& slot : mSlots)
        slot.object->SetLayer(layer + 10);
    for (const TTrigger& trigger : mButtons)
        trigger.button->SetLayer(layer + mLayers.buttons);
    for (const TSpritePtr& ticket : mTickets)
        ticket->SetLayer(layer + mLayers.tickets);
    TLRObject::SetLayer(layer);
}

void TLRGrannyCook::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mTable, position);
    // Her body goes back to its place at the table as well, so a call during a walk makes her
    // start again from there, towards the unchanged mWalkTarget.
    mCurrentPosition = position + mBodyOffset;
    fx::SetTranslation(*mBody, mCurrentPosition);
    for (const TSlot& slot : mSlots)
        slot.object->SetPosition(position + slot.offset);
    for (const TTrigger& trigger : mButtons)
        trigger.button->SetPosition(position + trigger.offset +
                                    (trigger.button->Active() ? TVec2() : TVec2(kAway, kAway)));
    // Tickets form a row: with a first offset of (10, 0) and a next one of (0, 30), the third
    // stands at (10, 60) from the cook's position.
    for (size_t i = 0; i < mTickets.size(); ++i)
        fx::SetTranslation(*mTickets[i], position + mFirstTicketOffset + mNextTicketOffset * float(i));
    TLRObject::SetPosition(position);
}
