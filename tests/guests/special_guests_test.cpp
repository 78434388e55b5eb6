// The special guests at the tables: the celebrity's photo with the neighbour it faces, the
// photo shot and its lapse, the cell guy's noise and who reacts to it.
#include "guest_fixture.h"
#include "ox/xml.h"

using namespace VT51;

namespace guests_test {
namespace {

class SpecialGuestsTest : public GuestTest
{
protected:
    // Guests of the kinds on seats 1, 2, ... (each reading its menu).
    std::vector<TLRCustomer*> SeatGuests(const std::vector<int>& kinds)
    {
        MakeSeats(std::vector<eCustomerColor>(kinds.size(), kColorGray));
        std::vector<TLRCustomer*> guests;
        for (size_t i = 0; i < kinds.size(); ++i)
        {
            guests.push_back(NewGuest(kinds[i], kColorRed, TLROrder(kProductCola)));
            Seat(int(i) + 1, guests.back());
        }
        return guests;
    }
    // Photo delays run out while the celebrity reads.
    static void WishPhoto(TLRCustomer* celebrity) { celebrity->UpdateCelebrityMale(60.0f); }
};

TEST_F(SpecialGuestsTest, CelebrityPhotographsTheNeighbourItFacesAndTheShotPleasesBoth)
{
    const auto guests = SeatGuests({TLRCustomer::kKindCelebrity, 0, 0});
    TLRCustomer* celebrity = guests[0];
    TLRCustomer* faced = guests[1];
    celebrity->DecreaseMood(4);
    faced->DecreaseMood(4);
    const int happy = Played("audio/sfx/game/person_happy");

    WishPhoto(celebrity);
    ASSERT_EQ(23, celebrity->GetState());
    EXPECT_EQ(23, faced->GetState());
    EXPECT_EQ(faced, celebrity->GetPhotoPartner());
    EXPECT_EQ(1, Played("audio/sfx/game/person_shoot"));

    faced->PhotoShot(); // either guest of the photo can be shot
    EXPECT_EQ(9, celebrity->GetState()) << "glad";
    EXPECT_EQ(10, celebrity->GetEffectiveState());
    EXPECT_EQ(10, faced->GetEffectiveState());
    EXPECT_EQ(8, celebrity->GetMood());
    EXPECT_EQ(8, faced->GetMood());
    EXPECT_EQ(happy, Played("audio/sfx/game/person_happy")) << "hearts without the glad sound";
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_shoot"));

    faced->PhotoShot();
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_shoot")) << "no photo pose, no shot";
    WishPhoto(celebrity);
    EXPECT_NE(23, celebrity->GetState()) << "one photo per visit";
}

TEST_F(SpecialGuestsTest, OnlyPlainGuestsFreeForInteractionArePhotoPartners)
{
    struct Case
    {
        int kind, state;
        bool accepts;
    };
    for (const Case& c :
         {Case{0, 10, true}, Case{0, 25, true}, Case{0, 11, false}, Case{0, 12, false}, Case{0, 21, false},
          Case{TLRCustomer::kKindGenerous, 10, true}, Case{TLRCustomer::kKindCelebrity, 10, false},
          Case{TLRCustomer::kKindFemaleCelebrity, 10, false}})
    {
        std::unique_ptr<TLRCustomer> guest(NewGuest(c.kind, kColorRed, TLROrder(kProductCola)));
        guest->SetState(c.state);
        EXPECT_EQ(c.accepts, guest->CanAcceptPhoto()) << c.kind << " in " << c.state;
    }
}

TEST_F(SpecialGuestsTest, CelebrityWithoutAPartnerKeepsWishing)
{
    const auto guests = SeatGuests({TLRCustomer::kKindCelebrity, TLRCustomer::kKindFemaleCelebrity});
    WishPhoto(guests[0]);
    EXPECT_EQ(10, guests[0]->GetState());
    EXPECT_FALSE(guests[0]->IsPhotoDone());
}

TEST_F(SpecialGuestsTest, LapsedPhotoChangesNoMoodAndNeverLapsesUnderDenyOrder)
{
    const auto guests = SeatGuests({TLRCustomer::kKindCelebrity, 0});
    guests[0]->DecreaseMood(3);
    guests[1]->DecreaseMood(3);
    WishPhoto(guests[0]);
    ASSERT_EQ(23, guests[0]->GetState());
    guests[0]->SetDenyOrder(true);
    Run(10.0f);
    EXPECT_EQ(23, guests[0]->GetState()) << "held while the tutorial denies orders";
    guests[0]->SetDenyOrder(false);
    EXPECT_TRUE(RunUntil(guests[0], 10, 1.0f));
    EXPECT_NE(23, guests[1]->GetState());
    EXPECT_EQ(7, guests[0]->GetMood());
    EXPECT_EQ(7, guests[1]->GetMood());
}

TEST_F(SpecialGuestsTest, PartnerGoneBeforeTheShotIsLeftAlone)
{
    const auto guests = SeatGuests({TLRCustomer::kKindCelebrity, 0});
    guests[0]->DecreaseMood(3);
    WishPhoto(guests[0]);
    ASSERT_EQ(23, guests[1]->GetState());
    guests[1]->SetState(27); // leaves the table
    for (int frame = 0; frame < 100 && SeatAt(2).GetCustomer(); ++frame)
        Step();
    ASSERT_EQ(nullptr, SeatAt(2).GetCustomer());
    EXPECT_EQ(nullptr, guests[0]->GetPhotoPartner());
    guests[0]->PhotoShot();
    EXPECT_EQ(9, guests[0]->GetMood());
}

TEST_F(SpecialGuestsTest, CellGuyAnnoysAWaitingNeighbourOnlyWhileHeWaits)
{
    const auto guests = SeatGuests({0, TLRCustomer::kKindCellGuy});
    TLRCustomer* cellGuy = guests[1];
    cellGuy->UpdateCellGuy(60.0f);
    EXPECT_EQ(10, cellGuy->GetState()) << "reading: quiet";
    ASSERT_TRUE(RunUntil(cellGuy, 11));
    cellGuy->UpdateCellGuy(60.0f);
    EXPECT_EQ(20, cellGuy->GetState());
    EXPECT_EQ(21, guests[0]->GetState());
    const int mood = guests[0]->GetMood();
    Run(3.0f);
    EXPECT_NE(21, guests[0]->GetState());
    EXPECT_EQ(mood - 2, guests[0]->GetMood()) << "the noise reaction in mood";
}

TEST_F(SpecialGuestsTest, NeighbourWithoutNoiseReactionIgnoresTheNoise)
{
    const auto guests = SeatGuests({TLRCustomer::kKindCellGuy, 0});
    guests[0]->ReceiveNoise();
    EXPECT_EQ(10, guests[0]->GetState()) << "a cell guy minds no phone";
    guests[1]->ReceiveNoise();
    EXPECT_EQ(21, guests[1]->GetState());
}

// The female celebrity chats one noise delay after she starts waiting and for one noise length,
// each counted from the frame after its start: the chat starts in the frame its delay is due
// and ends in the frame after its length has run. In frames of 0.1 s, a delay of 3.05 s and a
// length of 2.05 s take 31 and 21 frames.
TEST_F(SpecialGuestsTest, FemaleCelebrityChatsAfterHerDelayForHerLength)
{
    TiXmlElement* kind = ObjectRoot("c_customers")->FirstChildElement("customer09");
    ASSERT_NE(nullptr, kind);
    kind->FirstChildElement("time_noise_delay")->SetAttribute("val", "3.05");
    kind->FirstChildElement("time_noise_active")->SetAttribute("val", "2.05");
    const auto guests = SeatGuests({TLRCustomer::kKindFemaleCelebrity, 0});
    TLRCustomer* celebrity = guests[0];
    const auto framesUntil = [&](const auto& done) {
        int frames = 0;
        for (; frames < 200 && !done(); ++frames)
            Step(100);
        return frames;
    };
    framesUntil([&] { return celebrity->GetState() == 11; });
    ASSERT_EQ(11, celebrity->GetState());

    EXPECT_EQ(31, framesUntil([&] { return celebrity->GetState() == 20; })) << "first chat";
    EXPECT_EQ(22, guests[1]->GetState()) << "the neighbour delighted";
    EXPECT_EQ(21, framesUntil([&] { return celebrity->GetState() != 20; })) << "chat length";
    EXPECT_EQ(11, celebrity->GetState());
    EXPECT_EQ(31, framesUntil([&] { return celebrity->GetState() == 20; })) << "next chat";
}

} // namespace
} // namespace guests_test
