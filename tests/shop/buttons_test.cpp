// The upgrade buttons and the list entries that group them.
#include <gtest/gtest.h>

#include <memory>

#include "shop/buttonsgroup.h"
#include "shop/shopbutton.h"
#include "shop/shopobject.h"
#include "shop/list_fixture.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace shop_test {
namespace {

// Upgrade buttons are driven here as the shop's pointer would drive them: HitTest sets what is
// pointed at, MouseDown and MouseUp say whether a press or release counted, and Update moves the
// state and timers on. Single buttons are tested first, then groups, in which a lead button opens
// a fan of variants and passes the pointer on to them. A press needs a hit test before it, and a
// variant can be hit only while the fan is open. Positions start from kAt, and kNowhere is a point
// that misses them all.
const TPoint kNowhere(-1000, -1000);
const TVec2 kAt(500.0f, 400.0f);

class ButtonsTest : public ShopListTest
{
protected:
    void SetUp() override
    {
        ShopListTest::SetUp();
        SetShopLevel(13);
    }

    static std::unique_ptr<TSHShopButton> Button(int id, bool isNew = false)
    {
        auto button = std::make_unique<TSHShopButton>(id, isNew);
        button->SetPosition(kAt);
        return button;
    }
    // A decoration entry: the header and its variants, the lead at kAt.
    static std::unique_ptr<TSHButtonsGroup> Decoration(std::initializer_list<int> variants)
    {
        auto group = std::make_unique<TSHButtonsGroup>();
        // The true marks the lead; the variants are added with false and keep the order of the
        // list, so GetVariants()[0] is the first id given.
        group->AddButton(std::make_unique<TSHShopButton>(19, false), true);
        for (int id : variants)
            group->AddButton(std::make_unique<TSHShopButton>(id, false), false);
        group->SetPosition(kAt);
        return group;
    }
    static TPoint At(const TSHShopButton& button)
    {
        return TPoint(int(button.GetPosition().x), int(button.GetPosition().y));
    }
    static bool Shown(const TSHShopButton& button) { return button.GetRootSprite()->IsVisible(); }
};

// Being disabled is a flag kept apart from the state. Hovering replaces kDisabled with kHovered,
// but the flag still refuses the press, and when the pointer leaves, the state falls back to
// kDisabled.
TEST_F(ButtonsTest, ADisabledButtonHoversButNeverPresses)
{
    auto button = Button(10);
    button->SetState(TSHShopButton::kDisabled);
    EXPECT_TRUE(button->HitTest(TPoint(520, 420)));
    button->Update(0.1f);
    EXPECT_EQ(TSHShopButton::kHovered, button->GetState());
    EXPECT_FALSE(button->MouseDown());
    EXPECT_FALSE(button->MouseUp());

    button->HitTest(kNowhere);
    button->Update(0.1f);
    EXPECT_EQ(TSHShopButton::kDisabled, button->GetState()) << "only state 0 clears the disabled flag";
}

TEST_F(ButtonsTest, TheRoomShowsAnUpgradeInFullOnlyWhileItsButtonIsHoveredNeverForBeingDisabled)
{
    // An upgrade the player cannot buy yet stays out of the room picture: the room shows what was
    // bought, and a look of the upgrade only while the player points at its button.
    constexpr int kRug = 23; // the first floor decoration, absent from the room until bought
    // Declared before the button, which is given its address, so that it is destroyed after the
    // button.
    TSHShopObject object(kRug);
    object.Init();
    object.SetState(0);
    auto button = Button(kRug);
    button->SetShopObject(&object);
    button->SetState(TSHShopButton::kDisabled);
    button->Update(0.1f);
    EXPECT_EQ(0, object.GetState()) << "a disabled button shows its upgrade in the room";
    button->HitTest(At(*button));
    button->Update(0.1f);
    EXPECT_EQ(1, object.GetState()) << "pointing at the button shows the upgrade";
    button->HitTest(kNowhere);
    button->Update(0.1f);
    EXPECT_EQ(0, object.GetState());
}

// MouseDown counts straight after the hit test, with no Update between, while kPressed is read
// after an Update. The first MouseUp uses up the press, so the second returns false.
TEST_F(ButtonsTest, AnEnabledButtonPressesWithItsSoundAndReleasesOnce)
{
    auto button = Button(10);
    button->HitTest(At(*button));
    EXPECT_TRUE(button->MouseDown());
    button->Update(0.1f);
    EXPECT_EQ(TSHShopButton::kPressed, button->GetState());
    EXPECT_TRUE(button->MouseUp());
    EXPECT_FALSE(button->MouseUp());
    EXPECT_EQ(DefaultPrice(10), button->GetPrice());
}

TEST_F(ButtonsTest, OnlyANewButtonShowsTheNewMarkAtItsOffset)
{
    for (bool isNew : {false, true})
    {
        auto button = Button(10, isNew);
        EXPECT_EQ(isNew ? 4 : -1, button->GetNewMark()->GetLayer()) << isNew;
        // The mark's 60 x 60 box is centred on the position plus (30, -36).
        EXPECT_EQ(500, button->GetNewMark()->mBox.left);
        EXPECT_EQ(334, button->GetNewMark()->mBox.top);
        EXPECT_EQ(2, button->GetPriceText()->GetLayer());
    }
}

TEST_F(ButtonsTest, ADecorationLeadFansItsVariantsUntilSevenTenthsAfterTheLastHit)
{
    auto group = Decoration({20, 21});
    const auto& variants = group->GetVariants();
    EXPECT_FALSE(Shown(*variants[0]));
    EXPECT_FALSE(group->HitTest(At(*variants[0]))) << "a hidden variant cannot be hit";

    // The hit on the lead shows the variants at once, without an Update, so the next hit test can
    // already find one.
    EXPECT_TRUE(group->HitTest(At(*group->GetLead())));
    EXPECT_TRUE(Shown(*variants[0]) && Shown(*variants[1]));
    EXPECT_TRUE(group->HitTest(At(*variants[1])));
    EXPECT_EQ(variants[1].get(), group->GetHitButton());
    // The clock runs from the last hit, and a miss does not restart it: 0.5 s here, 0.6 s after
    // the next Update with the fan still open, then 0.8 s, which is past 0.7 and closes it.
    group->Update(0.5f);
    EXPECT_TRUE(Shown(*variants[1]));

    group->HitTest(kNowhere);
    group->Update(0.1f);
    EXPECT_TRUE(Shown(*variants[1])) << "0.6 s after the last hit";
    group->Update(0.2f);
    EXPECT_FALSE(Shown(*variants[0]) || Shown(*variants[1]));
    EXPECT_TRUE(Shown(*group->GetLead()));
}

TEST_F(ButtonsTest, OnlyAVariantOfADecorationCountsAsReleased)
{
    auto group = Decoration({20, 21});
    group->HitTest(At(*group->GetLead()));
    EXPECT_TRUE(group->MouseDown());
    EXPECT_FALSE(group->MouseUp()) << "the header itself is never bought";
    EXPECT_EQ(nullptr, group->GetReleasedButton());

    // The hit on the lead opened the fan and no Update has run since, so the variant is shown and
    // can be hit.
    group->HitTest(At(*group->GetVariants()[0]));
    EXPECT_TRUE(group->MouseDown());
    EXPECT_TRUE(group->MouseUp());
    ASSERT_NE(nullptr, group->GetReleasedButton());
    EXPECT_EQ(20, group->GetReleasedButton()->GetId());
}

TEST_F(ButtonsTest, VariantsAreCentredOnTheLead)
{
    struct TCase
    {
        std::initializer_list<int> variants;
        std::vector<float> xs;
    };
    // Neighbours stand 120 apart and the row's middle is the lead's x of 500. Two variants lie 60
    // to either side, at 440 and 560; three lie at 380, 500 and 620.
    for (const TCase& c :
         {TCase{{20}, {500.0f}}, TCase{{20, 21}, {440.0f, 560.0f}}, TCase{{20, 21, 23}, {380.0f, 500.0f, 620.0f}}})
    {
        auto group = Decoration(c.variants);
        // The sizes must agree before the loop, which indexes the variants by the expected
        // positions.
        ASSERT_EQ(c.xs.size(), group->GetVariants().size());
        for (size_t i = 0; i < c.xs.size(); ++i)
        {
            EXPECT_FLOAT_EQ(c.xs[i], group->GetVariants()[i]->GetPosition().x) << i;
            EXPECT_FLOAT_EQ(kAt.y + kVariantRise, group->GetVariants()[i]->GetPosition().y) << i;
        }
    }
}

TEST_F(ButtonsTest, AnEntrySwitchesAllItsButtons)
{
    auto group = Decoration({20, 21});
    // The fan has not been opened here, so the state has to reach hidden variants as well as the
    // lead.
    group->SetState(TSHShopButton::kDisabled);
    EXPECT_TRUE(group->GetLead()->IsDisabled());
    for (const auto& variant : group->GetVariants())
        EXPECT_TRUE(variant->IsDisabled());
    EXPECT_EQ(group->GetVariants()[1].get(), group->GetButtonByUpgradeId(21));
    EXPECT_EQ(nullptr, group->GetButtonByUpgradeId(10));
}

} // namespace
} // namespace shop_test
