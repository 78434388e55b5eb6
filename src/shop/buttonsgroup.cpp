/*
 * Runs one shop list entry as a unit: a lead button and optional variants that start hidden. A hit
 * on a button shows the variants and restarts a countdown; Update runs it down and hides them once
 * it has expired and no button is hit. Presses and releases are offered to the lead before the
 * variants, and the completed release is kept for the caller to fetch. The group owns its buttons,
 * while the hit and released pointers only refer to them.
 */
#include "shop/buttonsgroup.h"

#include <algorithm>

#include "shop/shopbutton.h"
#include "shop/shopfile.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {
// Where a test that must hit nothing points.
const TPoint kNowhere(-1000, -1000);
} // namespace

TSHButtonsGroup::TSHButtonsGroup()
{
    Init();
}

TSHButtonsGroup::~TSHButtonsGroup() = default;

void TSHButtonsGroup::Init()
{
    const TiXmlElement* shop = shop_file::ShopElement("shop list entry");
    mVariantOffset =
        TVec2(xmlattr::AttributeFloat(shop, "buttons_off_x"), xmlattr::AttributeFloat(shop, "buttons_off_y"));
}

void TSHButtonsGroup::AddButton(std::unique_ptr<TSHShopButton> button, bool lead)
{
    if (!button)
        return;
    if (lead)
    {
        // The assignment below destroys the old lead, so pointers to it are cleared first;
        // otherwise they would dangle.
        if (mHitButton == mLead.get())
            mHitButton = nullptr;
        if (mReleased == mLead.get())
            mReleased = nullptr;
        mLead = std::move(button);
        return;
    }
    button->SetFrameVisible(false);
    // An option is never new; its price shows beneath it like every entry's.
    button->HideNewMark();
    mVariants.push_back(std::move(button));
    // A decoration header is never sold itself: its label shows what its cheapest option costs,
    // the least a player pays through it.
    if (mLead)
    {
        // This runs only when a variant arrives while a lead exists, so the lead has to be added
        // first to get its price. Variants at 300 and then 200 set the header to 300, then to 200.
        int lowest = mVariants.front()->GetPrice();
        for (const auto& variant : mVariants)
            lowest = std::min(lowest, variant->GetPrice());
        mLead->SetPrice(lowest);
    }
}

void TSHButtonsGroup::SetState(unsigned state)
{
    if (mLead)
        mLead->SetState(int(state));
    for (auto& variant : mVariants)
        variant->SetState(int(state));
}

void TSHButtonsGroup::DisableAbove(unsigned cash)
{
    // A header carries its cheapest variant's price, so it goes dark together with the last
    // affordable variant. Affordable buttons keep their state here, unlike in EnableWithin.
    ForEachButton([cash](TSHShopButton& button) {
        if (unsigned(button.GetPrice()) > cash)
            button.SetState(TSHShopButton::kDisabled);
    });
}

void TSHButtonsGroup::EnableWithin(unsigned cash)
{
    ForEachButton([cash](TSHShopButton& button) {
        button.SetState(unsigned(button.GetPrice()) <= cash ? TSHShopButton::kNormal : TSHShopButton::kDisabled);
    });
}

bool TSHButtonsGroup::MouseDown()
{
    bool pressed = mLead && mLead->MouseDown();
    for (auto& variant : mVariants)
        if (!pressed)
            pressed = variant->MouseDown();
    return pressed;
}

bool TSHButtonsGroup::MouseUp()
{
    // Cleared first, so that a release completing no press does not leave the previous button to
    // be taken for a new purchase.
    mReleased = nullptr;
    const bool leadReleased = mLead && mLead->MouseUp();
    // A decoration header only opens its variants: it never counts as a purchase press.
    if (leadReleased && !HasVariants())
        mReleased = mLead.get();
    for (auto& variant : mVariants)
        if (!mReleased && variant->MouseUp())
            mReleased = variant.get();
    return mReleased != nullptr;
}

bool TSHButtonsGroup::HitTest(const TPoint& point)
{
    mHitButton = nullptr;
    if (mLead && mLead->HitTest(point))
    {
        // The lead wins where it overlaps a variant; the variants are still tested, at a point far
        // off, so that they register a miss.
        mHitButton = mLead.get();
        for (auto& variant : mVariants)
            variant->HitTest(kNowhere);
    }
    else
    {
        for (auto& variant : mVariants)
            if (variant->HitTest(point))
            {
                mHitButton = variant.get();
                break;
            }
    }
    if (!mHitButton)
        return false;
    for (auto& variant : mVariants)
        variant->SetFrameVisible(true);
    mVariantTimer = kVariantShowTime;
    return true;
}

void TSHButtonsGroup::Update(float dt)
{
    mVariantTimer -= dt;
    if (mLead)
        mLead->Update(dt);
    for (auto& variant : mVariants)
    {
        variant->Update(dt);
        // Both conditions matter: while a button is still hit the variants stay up, even if the
        // timer has run out or was cleared.
        if (mVariantTimer <= 0.0f && !mHitButton)
            variant->SetFrameVisible(false);
    }
}

void TSHButtonsGroup::SetPosition(const TVec2& position)
{
    if (mLead)
        mLead->SetPosition(position);
    const float spacing = mVariantOffset.x;
    // Centres the row on the lead: two variants 100 apart start at -50 and stand at -50 and +50.
    // Without variants the value is never used.
    const float first = -float(mVariants.size() - 1) * 0.5f * spacing;
    for (size_t i = 0; i < mVariants.size(); ++i)
        mVariants[i]->SetPosition(TVec2(position.x + first + float(i) * spacing, position.y + mVariantOffset.y));
}

TSHShopButton* TSHButtonsGroup::GetButtonByUpgradeId(int id) const
{
    if (mLead && mLead->GetId() == id)
        return mLead.get();
    for (const auto& variant : mVariants)
        if (variant->GetId() == id)
            return variant.get();
    return nullptr;
}

void TSHButtonsGroup::Show()
{
    if (mLead)
        mLead->SetFrameVisible(true);
}

void TSHButtonsGroup::Hide()
{
    if (mLead)
        mLead->SetFrameVisible(false);
    for (auto& variant : mVariants)
        variant->SetFrameVisible(false);
}
