// A refusal a player can read: where a visit is refused, words saying why show at the place of the
// act, over whatever is drawn there (bubbles included), long enough to read (they still show whole
// TRefusalSign::kReadTime - 0.2 s after), and they stand out from what lies behind them: measured
// on the drawn pixels, the words' core (the half of their pixels that differ most from the picture
// without them) has a contrast ratio of at least 4.5 to 1 against what lies behind it (the ratio
// of relative luminances, (L1 + 0.05) / (L2 + 0.05)). Played on the haunted house's dark window
// and on the log ride's light floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/pack_level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/ketta.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr double kReadableContrast = 4.5;
constexpr int kWordsLayer = 1000; // refusal words are drawn over every bubble and figure
constexpr int kFewestWordPixels = 150;

double Luminance(uint32_t argb)
{
    auto channel = [](uint32_t value) {
        const double c = double(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class RefusalSign : public PackLevelTest
{
protected:
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    // The words the level shows over everything: text sprites on the words' layer or above.
    std::vector<TSprite*> Words()
    {
        std::vector<TSprite*> words;
        for (const TSpritePtr& sprite : TSpriteHolder::GetInstance()->GetSprites())
            if (sprite->IsVisible() && sprite->GetLayer() >= kWordsLayer && dynamic_cast<TSpriteText*>(sprite.get()))
                words.push_back(sprite.get());
        return words;
    }

    // The pixels of the area (row by row), drawn with or without the words.
    std::vector<uint32_t> Drawn(const TRect& area, bool withWords)
    {
        const std::vector<TSprite*> words = Words();
        for (TSprite* sprite : words)
            sprite->SetVisible(withWords);
        Draw();
        std::vector<uint32_t> pixels;
        PickedBounds(area, [&pixels](uint32_t colour) {
            pixels.push_back(colour);
            return false;
        });
        for (TSprite* sprite : words)
            sprite->SetVisible(true);
        return pixels;
    }

    // The words drawn now near the place: how many of their pixels show, and the contrast of
    // their core against what lies behind them.
    void ExpectReadableWordsNear(const TPoint& place, const std::string& what)
    {
        ASSERT_FALSE(Words().empty()) << what << ": no words say why";
        constexpr int kNear = 200;
        const TRect area(std::max(0, place.x - kNear), std::max(0, place.y - kNear),
                         std::min(kScreenWidth, place.x + kNear), std::min(kScreenHeight, place.y + kNear));
        const std::vector<uint32_t> with = Drawn(area, true);
        const std::vector<uint32_t> without = Drawn(area, false);
        std::vector<double> contrasts;
        for (size_t at = 0; at < with.size() && at < without.size(); ++at)
            if (with[at] != without[at])
                contrasts.push_back(Contrast(with[at], without[at]));
        ASSERT_GE(int(contrasts.size()), kFewestWordPixels) << what << ": the words hardly show near the place";
        std::sort(contrasts.begin(), contrasts.end());
        const double core = contrasts[contrasts.size() * 3 / 4];
        EXPECT_GE(core, kReadableContrast) << what << ": the words' core has a contrast of " << core;
    }

    // Plays until the sign shows, then until it has shown almost its whole time.
    void PlayUntilTheSignHasShownAWhile(const std::string& what)
    {
        const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
        for (int frame = 0; frame < 400 && !sign.IsVisible(); ++frame)
            Run(0.05f);
        ASSERT_TRUE(sign.IsVisible()) << what << ": never refused";
        Run(TRefusalSign::kReadTime - 0.2f);
        ASSERT_TRUE(sign.IsVisible()) << what << ": the sign went before it could be read";
    }

    TLRCustomer& SeatGuest(TLRCustomerPlace& seat, const TLROrder& order)
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetOrder(order);
        guest->Init();
        guest->SetState(0);
        seat.SetCustomer(guest); // the seat owns it
        guest->SetState(TLRCustomer::kStateWaitingForDish);
        return *guest;
    }
};

class RefusedDish : public RefusalSign
{
};
class RefusedTake : public RefusalSign
{
};

// The haunted house's dark window: meatballs with green eyes, short of the spaghetti the guest
// ordered, refused at the table.
TEST_P(RefusedDish, SaysWhyInWordsAPlayerCanRead)
{
    BuildRow(PackLevel(GetParam().level));
    Level().UnlockAll();
    TLRCustomerPlace& seat = *Level().GetPlaces().front();
    SeatGuest(seat, TLROrder(kProductSpaghetti, kProductMeatballs, kProductGreenEyes));
    Run(1.0f);
    TLRKetta& heroine = *Level().GetKetta();
    heroine.Hand(TLRKetta::kRight) = TLRDish();
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductMeatballs);
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductGreenEyes);
    heroine.UpdateDishes();
    const TPoint tapped = seat.GetTouchCentre();
    Tap(tapped);
    PlayUntilTheSignHasShownAWhile("the unfinished dish");
    EXPECT_EQ(LocalString("refusal_not_finished", LocalString("food_spaghetti")), heroine.GetRefusalSign().GetNote());
    ExpectReadableWordsNear(tapped, Where() + "the unfinished dish");
}

// The log ride's stove with a finished cutlet, and the soup's bread in her hand: the cutlet goes
// on sandwich bread first, which the note says where the stove was tapped.
TEST_P(RefusedTake, SaysWhatToTakeFirstInWordsAPlayerCanRead)
{
    Record().mUpgMeatSt1 = 1;
    BuildRow(PackLevel(GetParam().level));
    Level().UnlockAll();
    auto* stove = static_cast<TLRStove*>(Find(kObjStove));
    ASSERT_NE(nullptr, stove);
    stove->Run(kProductCutletRaw);
    for (int frame = 0; frame < 600 && stove->GetState() != TLRHeatStation::kStateCooked; ++frame)
        Run(0.05f);
    ASSERT_EQ(TLRHeatStation::kStateCooked, stove->GetState());
    TLRKetta& heroine = *Level().GetKetta();
    heroine.Hand(TLRKetta::kRight) = TLRDish();
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductBreadForSoup);
    heroine.UpdateDishes();
    const TPoint tapped = stove->GetTouchCentre();
    Tap(tapped);
    PlayUntilTheSignHasShownAWhile("the cutlet");
    EXPECT_EQ(LocalString("refusal_take_first", LocalString("food_bread_for_meat")),
              heroine.GetRefusalSign().GetNote());
    ExpectReadableWordsNear(tapped, Where() + "the cutlet");
}

// What a player met in the haunted house: a second tap on the cola machine while it pours, a tap
// on the cook while she still makes the salad, a serve tap with empty hands. Each is refused with
// a note saying why where it was tapped (she is at the object already, so the machine still pours
// and the cook still works when she arrives).
class RefusedWhileBusy : public RefusalSign
{
};

TEST_P(RefusedWhileBusy, EachSaysWhyWhereItWasTapped)
{
    struct TCase
    {
        const char* what;
        eObjectID kind;
        const char* label;
        const char* food;
    };
    const TCase cases[] = {
        {"the cola machine while it pours", kObjCola, "refusal_not_ready", nullptr},
        {"the cook while she makes a salad", kObjSimpleGranny, "refusal_not_ready", nullptr},
        {"a guest waiting for her cola, the hands empty", kObjCustomerPlace, "refusal_bring", "food_cola"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        BuildRow(PackLevel(GetParam().level));
        Level().UnlockAll();
        TLRObject* object = Find(c.kind);
        ASSERT_NE(nullptr, object);
        if (auto* cola = dynamic_cast<TLRStation*>(object))
            cola->Run(kProductNone);
        else if (auto* cook = dynamic_cast<TLRGrannyCook*>(object))
            cook->OnOrderTrigger(kProductSaladGreen);
        else
            SeatGuest(*static_cast<TLRCustomerPlace*>(object), TLROrder(kProductCola));
        Run(0.1f);
        TLRKetta& heroine = *Level().GetKetta();
        heroine.SetPosition(TWalkGrid::CalcNetToScreen(object->GetControlPoint()));
        const TPoint tapped = object->GetTouchCentre();
        Tap(tapped);
        const TRefusalSign& sign = heroine.GetRefusalSign();
        for (int frame = 0; frame < 100 && !sign.IsVisible(); ++frame)
            Run(0.05f);
        ASSERT_TRUE(sign.IsVisible()) << "not refused";
        EXPECT_EQ(TVec2(float(tapped.x), float(tapped.y)), sign.GetCentre());
        EXPECT_EQ(LocalString(c.label, c.food ? LocalString(c.food) : str()), sign.GetNote());
        DeleteLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(DarkWindow, RefusedDish, ::testing::Values(sPackRow{3, false, 3}), PackRowName);
INSTANTIATE_TEST_SUITE_P(HauntedHouse, RefusedWhileBusy, ::testing::Values(sPackRow{3, false, 3}), PackRowName);
INSTANTIATE_TEST_SUITE_P(LightFloor, RefusedTake, ::testing::Values(sPackRow{2, false, 2}), PackRowName);

} // namespace
} // namespace restaurant_test
