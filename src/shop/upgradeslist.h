// TSHUpgradesList: the model of the shop screen. It reads the world's shop file, works out from
// the saved progress which upgrade steps this visit offers and in which order, builds one room
// object per upgrade id and one list entry (a TSHButtonsGroup) per offered step, counts the cash
// the player may spend, lays out and rolls the visible part of the list, turns touches into a
// selection and into the opening of the buy panel, and performs a purchase into the working
// level record. SaveChanges (continue) stores that record and tells the progress the cash left for
// the level; leaving by the menu does neither.
//
//   TSHUpgrades::Init();                    // the world's catalogue first
//   TSHUpgradesList list;                   // reads the shop file, builds objects and entries
//   list.OnMouseMove(point); list.OnMouseDown(); list.OnMouseUp();   // press: the buy panel opens
//   list.Upgrade();                         // the buy panel's confirmation
//   list.SaveChanges();                     // continue
//
// Only the button that was pressed and released (the one the buy panel shows) can be bought, and
// only while it is enabled, is no decoration header and costs no more than the cash: the cash
// never goes below 0.
#pragma once

#include <memory>
#include <vector>

#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "progress/leveldata.h"
#include "shop/upgradessteering.h"

class TSHShopObject;
class TSHButtonsGroup;
class TSHLevelThingLooks;
class TSHShopButton;

class TSHUpgradesList : public TSHUpgradesSteering
{
public:
    static constexpr int kUpgradeCount = 48;
    // The selection and the hit test's answer when no upgrade is meant.
    static constexpr int kNoUpgrade = 48;
    // A shop-file price that takes the step off the offer.
    static constexpr int kNotForSale = 99999;

    // Cash from TUserData, its working record (the record purchases raise and the next level is
    // played with) from its start record (the record of the level before), Init, ClearParams, and the
    // buy panel's script functions published on the window script.
    TSHUpgradesList();
    ~TSHUpgradesList() override;
    TSHUpgradesList(const TSHUpgradesList&) = delete;
    TSHUpgradesList& operator=(const TSHUpgradesList&) = delete;

    // Reads the shop file, builds room objects and entries and lays the list out.
    void Init();
    // Room objects in id order, then the entries in list order.
    void Update(float dt);
    // The preview that builds the things of the steps it stands (shop_preview::StandsLevelThingOf)
    // lit and bought, and rebuilds its level parts after each purchase; it must outlive the list.
    void ShowLevelThingsIn(TSHLevelThingLooks* preview);

    // ---- touches (the shop screen calls these) ----
    // Selection at the point: the texts of the hit button, or none.
    void OnMouseMove(const VT51::TPoint& point);
    // A press of the hovered button.
    void OnMouseDown();
    // A release over the pressed button opens the buy panel for it; clears every hover.
    void OnMouseUp();
    // Clears every button's hover; answers true (a script function too).
    bool OnMouseLeave();
    // The id of the button under the point, or kNoUpgrade when there is none.
    int GetUpgradeIdentifier(const VT51::TPoint& point);

    // ---- rolling and layout ----
    void RollLeft() override;
    void RollRight();
    // Places the entries from the first position, shows the first max-visible ones and disables
    // every entry the cash cannot pay.
    void UpdateButtonsList();

    // ---- purchases ----
    // Every reason the shop has to refuse a step, or none.
    enum eRefusal
    {
        kBuyable,     // enabled, paid in full
        kNotOffered,  // no entry holds it (bought already, or never on the list)
        kHeader,      // a decoration's header: one of its options is bought, not the header
        kCashShort,   // it costs more than the cash
        kLessonFirst, // the shop's lesson has the list switched off until it gets there
    };
    // Why the step cannot be bought now; Upgrade buys only a kBuyable one.
    eRefusal Refusal(int id) const;
    // Buys the step the buy panel shows (see the header comment); does nothing otherwise.
    void Upgrade();
    // Raises the working record's values for one id.
    void UpdateUpgradesParams(int id);
    // Stores the working record as the current level's record and the cash left for the level
    // (continue).
    void SaveChanges();
    // The inventory exit record of the visit.
    void DumpMetrics();

    // ---- the shop tutorial ----
    // Every entry off; with true, every entry the cash pays back on.
    void SetEnableUpgrades(bool enable) override;
    bool IsUpgradeBought() const override { return mUpgradeBought; }

    // ---- the buy panel's texts ----
    void ClearParams();
    VT51::str GetUpgradeImage() const { return mIconTexture; }
    VT51::str GetFrameImage() const { return mFrameTexture; }
    VT51::str GetUpgradeCost() const { return mCostText; }
    VT51::str GetUpgradeDescription() const { return mDescription; }
    VT51::str GetLastSelectedUpgradeDescription() const { return mLastDescription; }
    int GetUpgradeId() const { return mSelectedId; }

    // ---- reads for the shop screen and tests ----
    unsigned GetCash() const { return mCash; }
    bool IsAnyNew() const { return mAnyNew; }
    int GetMaxVisible() const { return mMaxVisible; }
    int GetEntryCount() const { return int(mEntries.size()); }
    // Lead ids in list order.
    std::vector<int> GetEntryIds() const;
    TSHButtonsGroup* GetEntry(int index) const { return mEntries[size_t(index)].get(); }
    // The entry holding a button of that id, or null.
    TSHButtonsGroup* FindEntry(int id) const;
    TSHShopObject* GetShopObject(int id) const;
    // The id the buy panel was opened for, kNoUpgrade when none.
    int GetPressedId() const { return mPressedId; }

private:
    using TEntryPtr = std::unique_ptr<TSHButtonsGroup>;

    void ReadHeader();
    void BuildShopObjects();
    void BuildOffer();
    void FinishOffer();

    // The offer's building blocks (upgradeslist_offer.cpp).
    void Offer(int id, bool isNew, bool front);
    void OfferDecoration(int header, int first, int second);
    void Remove(int id);
    bool NewBy(int TLevelData::*value) const;
    bool IsFirstShop() const;
    // The per-level record of the current mode; a default record outside levels 1..50.
    const TLevelData& Record(long long level) const;
    // Level 10 x world + 1's record, against which owned steps are charged.
    const TLevelData& Reference() const;
    // The step is owned: its room object shows it bought; charged: its price leaves the cash
    // (never for a step a level supplied).
    void Owned(int id, bool charged);
    // A level of this world before the current one supplied the step (upgradeslist_supplied.cpp).
    bool SuppliedByALevel(int id) const;
    // The level the shop leads to supplies the step: the shop does not sell it.
    bool SuppliedByTheNextLevel(int id) const;

    void Select(TSHShopButton& button);
    void Charge(unsigned price);

    unsigned mCash = 0;
    bool mAnyNew = false;
    int mMaxVisible = 6;
    VT51::TVec2 mFirstPosition;
    VT51::TVec2 mStep;
    float mRollSpeed = 0.0f;
    std::vector<std::unique_ptr<TSHShopObject>> mShopObjects;
    std::vector<TEntryPtr> mEntries;
    TSHLevelThingLooks* mPreview = nullptr;
    bool mUpgradeBought = false;
    VT51::str mCostText;
    VT51::str mDescription;
    VT51::str mLastDescription;
    VT51::str mIconTexture;
    VT51::str mFrameTexture;
    int mSelectedId = kNoUpgrade;
    // The shop's lesson switched the list off (SetEnableUpgrades(false)) and not on again.
    bool mSwitchedOff = false;
    // The button last pressed and released, which the buy panel shows: the only one Upgrade buys.
    int mPressedId = kNoUpgrade;

    unsigned mLowestPrice = 999999;
    unsigned mLowestDecorPrice = 999999;
    int mOffered = 0;
    int mDecorOffered = 0;
    int mRemaining = 0;
    int mDecorRemaining = 0;
    unsigned mOpeningCash = 0;
};
