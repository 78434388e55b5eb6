/*
 * Puts pirate-ship guests into a small running level and lets a test step them frame by frame.
 * SetUp serves a generated customers file, then makes the level double, the kitchen order list and
 * the log capture; a test makes a guest, seats it and advances time through Run, on which the
 * RunUntil helpers are built. Guests seated directly stay owned by the test and are updated
 * through raw pointers in mGuests, while guests seated at a table are updated by that table.
 * Results are read back from captured log lines and recorded state writes.
 */
#include "guest_service_fixture.h"

#include <algorithm>

#include "ox/gamestate.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/scoresys.h"
#include "pirateship/sim/tablelist.h"
#include "progress/progress_fixture.h"
#include "progress/userdata.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr const char* kCustomersFile = "config/pirate_ship/c_customers.xml";

// One guest type: the shared offsets and reactions, the waits, and what the type adds.
std::string TypeElement(int number, const std::string& extraAttributes, const std::string& extraWaits)
{
    const std::string name = "customer0" + std::to_string(number);
    return "<" + name +
           R"( donut_layer_off="1" stand_head_off_x="0" stand_head_off_y="-100" sit_head_off_x="-8")"
           R"( sit_head_off_y="-92" stand_mood_off_x="34" stand_mood_off_y="-80" sit_mood_off_x="34")"
           R"( sit_mood_off_y="-72" cloud_off_x="56" cloud_off_y="-140" plate_off_x="62" plate_off_y="6")"
           R"( money_off_x="62" money_off_y="-14" legs_off_x="6" legs_off_y="22" off_from_chair_x="-8")"
           R"( off_from_chair_y="-6" steam_off_x="16" steam_off_y="-70" sit_steam_off_x="0" sit_steam_off_y="6")"
           R"( steam_rotation="0.3" noise_reaction="1" happy_noise_reaction="1" director_noise_reaction="2")"
           R"( deliver_inc_mood_time="3" pay_inc_mood_time="1" )" +
           extraAttributes + R"(>
    <time_stand_wait val="11"/><time_sit_wait val="11"/><time_sit_read val="1"/>
    <time_sit_wait_dessert val="5"/><time_eat_dessert val="2"/><time_eat_dish val="2"/>
    <time_eat_yoghurt val="2"/><time_eat_drink val="2"/><time_eat_donut val="2"/>
    <time_eat_chili val="2"/><time_eat_super_chili val="2"/>)" +
           extraWaits + "</" + name + ">\n";
}

std::string CustomersFile()
{
    const std::string noise = R"(<time_noise_delay val="2"/><time_noise_active val="1"/>)";
    const std::string photo = R"(<time_photo_delay val="1"/><time_photo_active val="3"/>)";
    std::string text =
        R"(<?xml version="1.0"?>
<customers apprentice_read_menu="1" apprentice_eat="1" photo_left_off_x="-20" photo_right_off_x="30"
  photo_off_y="-10" photo_layer="500" mood_for_bonus="8" mood_to_order_dessert="6"
  coffee_inc_mood_points1="1" coffee_inc_mood_points2="2" heart_inc_mood_points="1"
  fast_service_inc_mood_points="1" sound_angry_delay="4">
)";
    for (int number = 1; number <= 9; ++number)
    {
        // Elements count from 1 and guest types from 0, so customer07 describes type 6, the one
        // type given a double_order of 5 instead of 10.
        const int type = number - 1;
        const std::string secondOrder = type == 6 ? R"(double_order="5")" : R"(double_order="10")";
        const bool noisy = type == 3 || type == 8;
        text += TypeElement(number, secondOrder, noisy ? noise : (type == 7 ? photo : ""));
    }
    return text + "</customers>\n";
}

} // namespace

void PSGuestTest::SetUp()
{
    PSTest::SetUp();
    // The generated file has to be in memory before LoadXml and ReloadConfig run, since those
    // calls bring its numbers into the configuration.
    mFiles.Add(kCustomersFile, CustomersFile());
    TResourceManager::GetInstance()->LoadXml(str(kCustomersFile));
    TResourceManager::GetInstance()->ReloadConfig();
    TGameState::RegisterHandler(new progress_test::TStateRecorder(&mStateWrites));
    TGameState::GetInstance(); // made now, deleted with its recorder when the test ends
    mLevel = std::make_unique<TPSLevelDouble>();
    TPSKitchenProcessor::Create();
    TScoreKeeper::SetEventLog(true);
    mCapture = std::make_unique<Testing::TDebugCapture>();
    SetCoffeeLevel(0);
}

// Undoes SetUp roughly backwards: guest pointers and tables go before the place holder and the
// kitchen list, and the base fixture is torn down last. A test's own guests may already be
// destroyed here, so mGuests is cleared without following its pointers.
void PSGuestTest::TearDown()
{
    mCapture.reset();
    TScoreKeeper::SetEventLog(false);
    mGuests.clear();
    mTables.clear();
    TPSPlaceHolder::Destroy();
    TPSKitchenProcessor::Destroy();
    mLevel.reset();
    TGameState::Delete();
    PSTest::TearDown();
}

std::unique_ptr<TPSCustomer> PSGuestTest::NewGuest(int type, int color, int order, int dishDayOrder)
{
    auto guest = std::make_unique<TPSCustomer>();
    guest->SetCustomerType(type);
    guest->SetColor(color);
    guest->SetOrder(order);
    guest->SetDishDayOrder(dishDayOrder);
    guest->Init();
    guest->SetState(0);
    return guest;
}

void PSGuestTest::SeatGuest(TPSCustomer& guest, const TVec2& seat, int layer, bool facingLeft)
{
    // At most 20 frames of 50 ms, one second, are given for leaving state 0. Only this guest is
    // updated meanwhile, so guests seated earlier do not lose time.
    for (int frame = 0; frame < 20 && guest.GetState() == 0; ++frame)
        Frame(50, [&](float dt) { guest.Update(dt); });
    guest.SetLeftDir(facingLeft);
    guest.SetPenalty(true);
    guest.SetState(10);
    guest.SetPosition(seat, true);
    guest.SetLayer(layer);
    // Listing a guest twice would update it twice per frame and halve its waits, so seating it
    // again leaves the list alone.
    if (std::find(mGuests.begin(), mGuests.end(), &guest) == mGuests.end())
        mGuests.push_back(&guest);
}

void PSGuestTest::MakeTables(const std::vector<int>& colors)
{
    for (size_t i = 0; i < colors.size(); ++i)
    {
        auto table = std::make_unique<TPSCustomerPlace>();
        table->SetColor(colors[i]);
        table->SetControlPoint(TPoint(int(i) + 1, 5));
        table->SetNumber(int(i) + 1);
        mTables.push_back(std::move(table));
    }
    if (!TPSPlaceHolder::GetInstance())
        TPSPlaceHolder::Create();
    // Tables are initialised in a second pass, once mTables is complete, because Init takes the
    // total count. With three colours the calls are (3, 1), (3, 2) and (3, 3).
    for (size_t i = 0; i < mTables.size(); ++i)
    {
        mTables[i]->Init(int(mTables.size()), int(i) + 1);
        TPSPlaceHolder::GetInstance()->AddPlace(mTables[i].get());
    }
}

void PSGuestTest::SeatAtTable(int number, TPSCustomer* guest)
{
    for (int frame = 0; frame < 20 && guest->GetState() == 0; ++frame)
        Frame(50, [&](float dt) { guest->Update(dt); });
    // The guest is not put into mGuests, since Run already updates it through its table and it
    // would otherwise be updated twice per frame.
    Table(number).SetCustomer(guest);
    TPSPlaceHolder::GetInstance()->UpdateCustomerLinks();
}

void PSGuestTest::Forget(const TPSCustomer& guest)
{
    mGuests.erase(std::remove(mGuests.begin(), mGuests.end(), &guest), mGuests.end());
}

void PSGuestTest::Run(float seconds)
{
    // The millisecond of slack absorbs float rounding in the summed steps: Run(0.05f) makes one
    // frame, and Run(1.0f) makes 20 without the risk of a 21st.
    for (float t = 0; t < seconds - 0.001f; t += 0.05f)
        Frame(50, [&](float dt) {
            for (TPSCustomer* guest : mGuests)
                guest->Update(dt);
            for (auto& table : mTables)
                table->Update(dt);
        });
}

bool PSGuestTest::RunUntil(const TPSCustomer& guest, int state, float seconds)
{
    // The state is checked before each frame, so a guest already there costs no time. It is read
    // again after the loop, so a guest that its table deletes on the way must not be waited for
    // here.
    for (float t = 0; t < seconds && guest.GetState() != state; t += 0.05f)
        Run(0.05f);
    return guest.GetState() == state;
}

bool PSGuestTest::RunUntilOrderShows(TPSCustomer& guest)
{
    for (int frame = 0; frame < 20 && guest.GetCloud().GetItem().code == 0; ++frame)
        Run(0.05f);
    return guest.GetCloud().GetItem().code != 0;
}

std::vector<std::string> PSGuestTest::ScoreEvents(const std::string& operation) const
{
    std::vector<std::string> events;
    // The trailing space keeps an operation from matching a longer one that begins with the same
    // word. The returned text starts right after it: "Score event money price 20" gives "price
    // 20", which is why tests compare find with 0.
    const std::string tag = "Score event " + operation + " ";
    for (const std::string& line : mCapture->Lines())
        if (const size_t at = line.find(tag); at != std::string::npos)
            events.push_back(line.substr(at + tag.size()));
    return events;
}

int PSGuestTest::MetricsRecords(const std::string& kind) const
{
    return int(std::count(mStateWrites.begin(), mStateWrites.end(), "begin-status=" + kind));
}

std::list<int> PSGuestTest::KitchenOrders()
{
    std::list<int> codes;
    TPSKitchenProcessor::GetInstance()->DumpOrders(codes);
    return codes;
}

TPSItemInfo PSGuestTest::Item(int code, int quality, int chili)
{
    TPSItemInfo item;
    item.code = code;
    item.quality = quality;
    item.chili = chili;
    return item;
}

TLevelData& PSGuestTest::Level()
{
    return TUserData::GetInstance()->mLevelData;
}

void PSGuestTest::SetCoffeeLevel(int level)
{
    Level().mUpgCoffee = level;
}

} // namespace ps_test
