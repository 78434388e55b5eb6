// TLRGrannyCook: what the three granny cooks share. The player orders a product by sending the
// heroine to one of the cook's order buttons; the order joins the cook's queue (at most
// "max_order_count") and shows as a ticket on her table; she works through the queue one order
// at a time and brings each product to one of her slots (burners, product places or blenders,
// which the kinds define), walking along the table.
//
// Root keys: "order_button" children (a trigger each: touch area, "texture", "product", "name",
// "offset"), "offset_first_ticket", "offset_next_ticket", "max_order_count", per product tag
// "ticket_", "cooked_", "moved_", "sound_cooking_", "sound_ready_", "texture_table",
// "texture_granny_stand", "_work", "_bring", "_return", "offset_granny", "cooked_layer",
// "cooked_offset", "moved_layer", "moved_offset", "move_speed", "granny_scale".
//
// The cook makes her slots and buttons, hands them to the level through GetChildObjects and never
// deletes them; she owns her sprites.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/order.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/timer.h"

class TLRGrannyCook : public TLRObject
{
public:
    // An object of hers placed relative to her position.
    struct TSlot
    {
        TLRObject* object = nullptr;
        VT51::TVec2 offset;
    };
    struct TTrigger
    {
        TLRTrigger* button = nullptr;
        VT51::TVec2 offset;
    };
    // Layers above the cook's of her order buttons and her tickets.
    struct TLayers
    {
        int buttons = 3;
        int tickets = 2;
    };

    // Inactive order buttons stand this far right of and below their place.
    static constexpr float kAway = 10000.0f;

    TLRGrannyCook(unsigned level, const TLayers& layers);
    ~TLRGrannyCook() override;

    bool IsObjectID(eObjectID id) const override { return id == GetObjectID(); }
    void SetLayer(int layer) override;
    // Puts her back on her home spot.
    void SetPosition(const VT51::TVec2& position) override;

    // Her slots in order (with what each lists of its own), then her order buttons.
    virtual void GetChildObjects(std::list<TLRObject*>& objects);
    // Switches the buttons of that product; inactive ones leave the screen.
    void ActivateProductTrigger(eProduct product, bool on);
    // Removes from the order what the apprentice should not fetch: here, for the cooks whose slots
    // are sources (places, blenders), what she has queued or what a slot holds.
    virtual void FilterProducts(TLROrder& order) const;
    // An order button's event: queued while there is room (the buttons are marked full when there
    // is none).
    void OnOrderTrigger(eProduct product);
    // Refreshes the tickets from the queue.
    void UpdateWorkTickets();
    // One walking step towards the walk target; true on arrival.
    bool MoveGranny(float seconds);

    const std::vector<eProduct>& GetQueue() const { return mQueue; }
    const std::vector<TSlot>& GetSlots() const { return mSlots; }
    const std::vector<TTrigger>& GetOrderButtons() const { return mButtons; }
    const std::vector<VT51::TSpritePtr>& GetTickets() const { return mTickets; }
    eProduct GetCurrentProduct() const { return mCurrentProduct; }
    const VT51::TVec2& GetWalkTarget() const { return mWalkTarget; }
    const VT51::TVec2& GetCurrentPosition() const { return mCurrentPosition; }
    const VT51::TAnimatedSpritePtr& GetBody() const { return mBody; }
    const VT51::TAnimatedSpritePtr& GetCookedSprite() const { return mCooked; }
    const VT51::TSpritePtr& GetMovedSprite() const { return mMoved; }
    const VT51::TSpritePtr& GetTable() const { return mTable; }

protected:
    // A slot's own child objects, listed right after it.
    virtual void AppendSlotChildren(TLRObject* /*slot*/, std::list<TLRObject*>& /*objects*/) {}

    // What every cook reads of her root after her slots: order buttons, tickets, product maps
    // (cooked animations only when she shows them) and body.
    void InitShared(const VT51::TiXmlElement* root, bool cooked);
    // The preparation time of her level: "cooking_time<level>".
    void ReadLevelCookingTime(const VT51::TiXmlElement* root);
    // The root's order buttons, ticket layout and tickets.
    void InitOrders(const VT51::TiXmlElement* root);
    // The product maps of the root (all four texture and sound kinds), with a debug line for
    // every ordered product that has no "moved_" (and, when the cook shows it, no "cooked_") picture.
    void InitProductMaps(const VT51::TiXmlElement* root, bool cooked);
    // Table, body animations, offsets, layers, speed and scale.
    void InitBody(const VT51::TiXmlElement* root);
    // "key" with both ends set to the attribute's seconds.
    static void ReadFixed(const VT51::TiXmlElement* element, const char* key, TTimeInterval& interval);
    // The queue holds the product.
    bool IsQueued(eProduct product) const;
    // For a cook whose slots are sources (places, blenders): a slot holds the product.
    bool SourceSlotHolds(eProduct product) const;
    // The first slot, in file order, whose source holds nothing; null when none.
    const TSlot* FirstEmptySourceSlot() const;
    // A source slot (TPlace, a TLRSource) for every "place" child of the element, which is its
    // level and root element, at its "offset".
    template <class TPlace>
    void InitPlaces(const VT51::TiXmlElement* level)
    {
        kitchen::ForEachChildElement(level, "place", [this](const VT51::TiXmlElement* element) {
            auto* place = new TPlace();
            place->Init(element, element);
            mSlots.push_back({place, kitchen::AttributeVec2(element, "offset")});
        });
    }
    // Keeps the products 1 to 63 of the order that the test lets through.
    template <class TKeep>
    static void Filter(TLROrder& order, TKeep keep)
    {
        TLROrder kept;
        for (int value = 1; value < kProductCount; ++value)
            if (order.FindProduct(eProduct(value)) && keep(eProduct(value)))
                kept.AddToOrder(eProduct(value));
        order = kept;
    }

    // The look of her body: an animation and a timeline.
    void PlayBody(const VT51::TAnimatedTexturePtr& animation, const char* timeline);
    // The product's cooked animation on the timeline, or nothing shown without one.
    void ShowCooked(eProduct product, const char* timeline);
    void HideCooked() { mCooked->SetVisible(false); }
    // The product's moved picture (shown or only given), or nothing without one.
    void SetMoved(eProduct product, bool shown);
    void HideMoved() { mMoved->SetVisible(false); }
    // The body timeline of work: faster once the cook's upgrade reaches 2.
    static bool WorksFast();
    static void PlayProductSound(const std::map<eProduct, VT51::str>& sounds, eProduct product);

    unsigned mLevel;
    std::vector<TSlot> mSlots;
    std::vector<TTrigger> mButtons;
    VT51::TVec2 mFirstTicketOffset, mNextTicketOffset;
    unsigned mMaxOrders = 0;
    std::vector<eProduct> mQueue;
    std::vector<VT51::TSpritePtr> mTickets;
    std::map<eProduct, VT51::TTexturePtr> mTicketTextures;
    std::map<eProduct, VT51::TAnimatedTexturePtr> mCookedAnimations;
    std::map<eProduct, VT51::TTexturePtr> mMovedTextures;
    std::map<eProduct, VT51::str> mCookingSounds;
    std::map<eProduct, VT51::str> mReadySounds;
    VT51::TSpritePtr mTable;
    VT51::TAnimatedSpritePtr mBody;
    VT51::TAnimatedSpritePtr mCooked;
    VT51::TSpritePtr mMoved;
    VT51::TAnimatedTexturePtr mStand, mWork, mBring, mReturn;
    VT51::TVec2 mBodyOffset;
    eProduct mCurrentProduct = kProductNone;
    TTimeInterval mCooking, mInstall;
    float mMoveSpeed = 0.0f;
    VT51::TVec2 mWalkTarget, mCurrentPosition;

private:
    TLayers mLayers;
};
