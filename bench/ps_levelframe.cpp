// A pirate-ship level in the whole game, run through the game's own hooks from the asset folder
// (as `make bench` does), headless on the software renderer at 1024 x 768:
//  - BM_PSLevelFrame: one frame of a full deck: the equipment of the pack's last level with the
//    third grill, six tables each with a seated guest waiting for a dish, four pairs waiting in
//    the line, a car at the drive-up window, the cook and four main stations cooking, the fifth
//    overcooking (its warning blinking), ten taps queued for the heroine, the apprentice called
//    (idle at home with working time left while every station is busy), a star flying with its
//    trail and jukebox notes playing their curves; the level's update, the overlay's sort and the
//    draw, as one application tick. Engine CPU per frame (target: a median under 1.5 ms), draw
//    calls per frame (target under 40) and heap allocations per frame (target 0 in frames that
//    start nothing), with the counters of bench/support/level_bench.h and what the scene held at
//    the end; frames alternate between the draw cache's call order and reordered batches, whose
//    pictures are compared pixel for pixel at the end (as in bench/levelframe.cpp).
//  - BM_PSLevelStartToFirstFrame: from the main menu, the game window opened on the pack's last
//    level as it is: the frame that builds the level from the level start and draws it first
//    (target: under 200 ms), the whole way from the window's opening, the longest frame of the
//    fade-in, and the teardown (the frame that deletes the level on the way back to the menu,
//    which in this world also asks for the menu).
//  - BM_PSLevelBuildAndTeardown: the level alone, built and deleted at the main menu with the
//    same level selected: its constructor (the whole build, pictures already loaded after the
//    first run) and its destructor, each timed on the wall clock and the main thread's CPU.
// The busy deck keeps the pack's equipment but seats and lines up guests of its own schedule
// (pairs only, and cars), so that the scene does not depend on how the pack's guests arrive.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ox/drawspec.h"
#include "ox/xml.h"
#include "pirateship/play/gameloop.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/iteminfo.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/scoresys.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "support/game_session.h"
#include "support/level_bench.h"

using namespace VT51;
using game_bench::Frames;
using game_bench::TGameSession;

namespace {

// The pirate ship's last level: every station but the third grill, which the record adds.
constexpr unsigned kLevel = 10;
constexpr int kSeatedGuests = 6;
constexpr int kWaitingPairs = 4;
constexpr int kMainStations = 5;
constexpr int kQueuedTaps = 10;
constexpr int kFrames = 600;
constexpr const char* kOpenGameWindow = "SwapToModal('scripts/pirate_ship/ps_game_loop.lua')";
constexpr const char* kToMainMenu = "PS_ToMainMenu()";
// The car guest is at the service window.
constexpr int kCarAtWindow = 1;

// The busy deck's tables and guests: six tables of the six colours, and pairs (a member of two,
// then its partner at the same moment) every four seconds, enough to seat three and fill the
// line; a car with three orders, which the benchmark calls (it would come too late by itself).
constexpr const char* kBusyGuests = R"(<guests>
  <places><place x="12" y="20" type="2"/><place x="20" y="20" type="3"/><place x="26" y="20" type="4"/>
    <place x="34" y="20" type="5"/><place x="41" y="20" type="6"/><place x="48" y="20" type="7"/></places>
  <line1>
    <customer1 type="1" color="1" count="2" time="1" abs_time="1" order_1="25"/>
    <customer2 type="2" color="1" count="1" time="0" abs_time="1" order_1="8"/>
    <customer3 type="1" color="2" count="2" time="4" abs_time="5" order_1="22"/>
    <customer4 type="2" color="2" count="1" time="0" abs_time="5" order_1="17"/>
    <customer5 type="1" color="3" count="2" time="4" abs_time="9" order_1="12"/>
    <customer6 type="2" color="3" count="1" time="0" abs_time="9" order_1="14"/>
    <customer7 type="1" color="4" count="2" time="4" abs_time="13" order_1="16"/>
    <customer8 type="2" color="4" count="1" time="0" abs_time="13" order_1="9"/>
    <customer9 type="1" color="5" count="2" time="4" abs_time="17" order_1="25"/>
    <customer10 type="2" color="5" count="1" time="0" abs_time="17" order_1="8"/>
    <customer11 type="1" color="6" count="2" time="4" abs_time="21" order_1="22"/>
    <customer12 type="2" color="6" count="1" time="0" abs_time="21" order_1="17"/>
    <customer13 type="1" color="1" count="2" time="4" abs_time="25" order_1="12"/>
    <customer14 type="2" color="1" count="1" time="0" abs_time="25" order_1="14"/>
    <customer15 type="1" color="2" count="2" time="4" abs_time="29" order_1="16"/>
    <customer16 type="2" color="2" count="1" time="0" abs_time="29" order_1="9"/>
    <customer17 type="1" color="3" count="2" time="4" abs_time="33" order_1="25"/>
    <customer18 type="2" color="3" count="1" time="0" abs_time="33" order_1="8"/>
    <customer19 type="1" color="4" count="2" time="4" abs_time="37" order_1="22"/>
    <customer20 type="2" color="4" count="1" time="0" abs_time="37" order_1="17"/>
  </line1>
  <line7>
    <customer1 type="1" color="1" count="1" time="900" abs_time="900" order_1="17" order_2="21" order_3="5"/>
  </line7>
</guests>)";

TPSGameLoop* GameWindow()
{
    TWindow* window = game_bench::Find("ps_gameloop");
    return window ? window->GetCast<TPSGameLoop>() : nullptr;
}

TPSLevel* Level()
{
    TPSGameLoop* window = GameWindow();
    return window ? window->GetLevel() : nullptr;
}

// The level selected with its five main stations, the panels kept closed.
bool ToLevelSelected(TGameSession& game)
{
    if (!game_bench::ToLevelSelected(game, kLevel, "ps_panel_"))
        return false;
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mUpgMeatSt3 = std::max(record.mUpgMeatSt3, 1);
    return true;
}

// The pack's element of the selected level with its places and guest lines replaced by the busy
// deck's; the progress reads it as the current level for as long as the document lives.
class TBusyLevelElement
{
public:
    bool Select()
    {
        TUserData* progress = TUserData::GetInstance();
        if (!progress->mLevelElement)
            return false;
        TiXmlDocument guests;
        guests.Parse(kBusyGuests);
        if (guests.Error() || !guests.RootElement())
            return false;
        mDocument.InsertEndChild(*progress->mLevelElement);
        TiXmlElement* level = mDocument.RootElement();
        for (TiXmlElement* child = level->FirstChildElement(); child;)
        {
            TiXmlElement* next = child->NextSiblingElement();
            level->RemoveChild(child);
            child = next;
        }
        for (const TiXmlElement* child = guests.RootElement()->FirstChildElement(); child;
             child = child->NextSiblingElement())
            level->InsertEndChild(*child);
        progress->mLevelElement = level;
        return true;
    }

private:
    TiXmlDocument mDocument;
};

// ---- the busy deck ----

int SeatedGuests(const TPSLevel& level)
{
    return int(std::count_if(level.GetTables().begin(), level.GetTables().end(),
                             [](const TPSCustomerPlace* table) { return table->GetCustomer() != nullptr; }));
}

int WaitingPairs(const TPSCustomerQueue& line)
{
    int pairs = 0;
    for (int place = 0; place < line.GetPlaceCount(); ++place)
        pairs += line.GetGroup(place) && line.GetGroup(place)->GetCustomers().size() == 2 ? 1 : 0;
    return pairs;
}

// A point near the centre that the test accepts, scanning outwards; (-1, -1) for none.
template <class THit>
TPoint PointNear(const TVec2& centre, THit hit)
{
    for (int radius = 0; radius <= 120; radius += 4)
        for (int dy = -radius; dy <= radius; dy += 4)
            for (int dx = -radius; dx <= radius; dx += 4)
            {
                if (std::abs(dx) != radius && std::abs(dy) != radius)
                    continue;
                const TPoint point(int(centre.x) + dx, int(centre.y) + dy);
                if (hit(point))
                    return point;
            }
    return TPoint(-1, -1);
}

// Drags the pair waiting deepest in the line onto the first free pair of tables, as the player
// does; true when it sat down.
bool SeatAPair(TGameSession& game, TPSLevel& level)
{
    TPSCustomerQueue& line = *level.GetQueue();
    TPSCustomerGroup* party = nullptr;
    for (int place = line.GetPlaceCount() - 1; place >= 0 && !party; --place)
        if (line.GetGroup(place) && line.GetGroup(place)->GetState() == 0)
            party = line.GetGroup(place);
    const std::vector<TPSCustomerPlace*>& tables = level.GetTables();
    TPSCustomerPlace* target = nullptr;
    for (size_t table = 0; table + 1 < tables.size() && !target; table += 2)
        if (!tables[table]->GetCustomer() && !tables[table + 1]->GetCustomer())
            target = tables[table];
    if (!party || !target || party->GetCustomers().empty())
        return false;
    const TDrawSpec neutral(TVec2(), 1.0f, 1.0f, 0);
    const TPoint grab = PointNear(party->GetCustomers().front()->GetPosition(),
                                  [&](const TPoint& point) { return line.HitTest(point, neutral); });
    const TPoint drop =
        PointNear(target->GetChairPosition(), [&](const TPoint& point) { return target->HitTestBBoxSitting(point); });
    const int seated = SeatedGuests(level);
    level.OnMouseMove(grab);
    level.OnMouseDown(grab);
    Frames(game, 2);
    level.OnMouseMove(drop);
    Frames(game, 2);
    level.OnMouseMove(drop);
    level.OnMouseUp(drop);
    Frames(game, 30);
    return SeatedGuests(level) > seated;
}

std::vector<TPSMainSt*> MainStations(const TPSLevel& level)
{
    std::vector<TPSMainSt*> stations;
    for (int number = 1; number <= 3; ++number)
        for (TPSMainSt* station : {level.GetLeftSt(number), level.GetRightSt(number)})
            if (station)
                stations.push_back(station);
    return stations;
}

// The state each main station is kept in: the last one overcooking, the others cooking.
int WantedState(const std::vector<TPSMainSt*>& stations, size_t index)
{
    return index + 1 == stations.size() ? TPSMainSt::kStateOvercooking : TPSMainSt::kStateCooking;
}

// Keeps the kitchen at work however long the run, as the heroine would: a station that has left
// its state is emptied and given the raw food again; the cook always has an order, and the
// counter places she puts her dishes on are cleared.
void KeepCooking(const TPSLevel& level, const std::vector<TPSMainSt*>& stations)
{
    for (size_t i = 0; i < stations.size(); ++i)
    {
        TPSMainSt* station = stations[i];
        const int wanted = WantedState(stations, i);
        if (station->GetState() == wanted)
            continue;
        if (station->GetState() != TPSMainSt::kStateEmpty)
            station->SetItem(TPSItemInfo{});
        TPSItemInfo raw;
        raw.code = station->IsLeft() ? TPSMainSt::kLeftRaw1 : TPSMainSt::kRightRaw;
        station->SetItem(raw);
        if (wanted != TPSMainSt::kStateCooking)
            station->SetState(wanted);
    }
    if (TPSCook* cook = level.GetCook(); cook && cook->GetOrders().empty())
    {
        TPSItemInfo order;
        order.code = TPSCook::kFirstCode;
        cook->SetItem(order);
    }
    for (int number = 1; number <= 2; ++number)
        if (TPSItemPlace* place = level.GetItemPlace(number); place && place->GetItem().code != 0)
            place->SetItem(TPSItemInfo{});
}

int StationsInTheirStates(const std::vector<TPSMainSt*>& stations)
{
    int kept = 0;
    for (size_t i = 0; i < stations.size(); ++i)
        kept += stations[i]->GetState() == WantedState(stations, i) ? 1 : 0;
    return kept;
}

// The heroine's queue topped up to ten taps, alternately on the first and the last main station:
// she walks across the kitchen all the time, and a visit to a cooking station is always handled
// (a visit that is not ends her whole queue).
void KeepTapping(const TPSLevel& level, const std::vector<TPSMainSt*>& stations)
{
    TPSKetta* heroine = level.GetKetta();
    if (!heroine || stations.empty())
        return;
    TPSGameObject* targets[] = {stations.front(), stations.back()};
    for (int tap = int(heroine->GetQueue().size()); tap < kQueuedTaps; ++tap)
        heroine->AddObject(targets[tap % 2]);
}

bool CarAtWindow(const TPSLevel& level)
{
    const TPSCar* car = level.GetQueue()->GetCar();
    return car && car->GetState() == kCarAtWindow;
}

// The level shown and running, then filled: three pairs dragged to the tables, four more
// brought into the line, the first car called to the window, the kitchen given work. Then the
// line is closed and moods stand still, so the scene stays as it is for the run.
bool BusyLevel(TGameSession& game, TBusyLevelElement& element)
{
    if (!ToLevelSelected(game) || !element.Select())
        return false;
    RunScriptCommand(kOpenGameWindow);
    if (!game.TickUntil([] { return Level() && !GameWindow()->IsShowing(); }))
        return false;
    RunScriptCommand("SetGamePause(false)");
    TPSLevel& level = *Level();
    TPSCustomerQueue& line = *level.GetQueue();
    for (int attempt = 0; attempt < 4 * kSeatedGuests && SeatedGuests(level) < kSeatedGuests; ++attempt)
        if (!SeatAPair(game, level))
        {
            level.ForceNextCustomer(1);
            Frames(game, 60);
        }
    for (int attempt = 0; attempt < 4 * kWaitingPairs && WaitingPairs(line) < kWaitingPairs; ++attempt)
    {
        level.ForceNextCustomer(1);
        Frames(game, 30);
    }
    line.AddCar(1000.0f); // the car sets out now
    line.mLocked = true;  // no arrival but those brought forward here
    const std::vector<TPSMainSt*> stations = MainStations(level);
    // Menus read, orders given, the car at its window.
    game.RestartClock();
    for (int frame = 0; frame < 60 * 5 || !CarAtWindow(level); ++frame)
    {
        if (!game.InTime())
            break;
        Frames(game, 1);
        KeepCooking(level, stations);
    }
    level.SetCustomersDenyDecreaseMood(true);
    game_bench::KeepApprenticeCalled();
    return true;
}

void BM_PSLevelFrame(benchmark::State& state)
{
    TGameSession game;
    TBusyLevelElement element;
    if (!BusyLevel(game, element))
    {
        state.SkipWithError("the game did not reach the level");
        return;
    }
    TPSLevel& level = *Level();
    const std::vector<TPSMainSt*> stations = MainStations(level);
    game_bench::TSceneEffects effects;
    game_bench::TBatchOrderMeters meter(game, kFrames);
    int apprenticeIdleFrames = 0;
    for (auto _ : state)
    {
        SDL_Delay(game_bench::kFrameMs);
        KeepCooking(level, stations);
        KeepTapping(level, stations);
        game_bench::KeepApprenticeCalled();
        effects.Frame();
        meter.Frame(state, game);
        const TPSKettaApprentice* apprentice = level.GetApprentice();
        apprenticeIdleFrames +=
            apprentice && apprentice->GetShiftLeft() > 0.0f && apprentice->GetQueue().empty() ? 1 : 0;
    }
    meter.Report(state, "pirate ship (world 1)");
    game_bench::ReportReorderedPicture(state, "pirate ship (world 1)");
    // The share of frames in which the apprentice, with working time left, had nothing queued
    // (each of them plans afresh).
    state.counters["apprentice_idle_frames"] = double(apprenticeIdleFrames) / double(kFrames);
    const int seated = SeatedGuests(level);
    const int waiting = WaitingPairs(*level.GetQueue());
    const bool carAtWindow = CarAtWindow(level);
    const int cooking = StationsInTheirStates(stations);
    const bool cookAtWork = level.GetCook() && level.GetCook()->GetState() != TPSCook::kStateIdle;
    const int taps = int(level.GetKetta()->GetQueue().size());
    state.counters["seated"] = seated;
    state.counters["waiting_pairs"] = waiting;
    state.counters["car_at_window"] = carAtWindow ? 1 : 0;
    state.counters["stations_in_their_states"] = cooking;
    state.counters["cook_at_work"] = cookAtWork ? 1 : 0;
    state.counters["queued_taps"] = taps;
    // 1 when the scene at the end was the one asked for (the last frame took one tap off).
    state.counters["scene_as_asked"] = seated == kSeatedGuests && waiting == kWaitingPairs && carAtWindow &&
                                               cooking == kMainStations && cookAtWork && taps >= kQueuedTaps - 1
                                           ? 1
                                           : 0;
}
BENCHMARK(BM_PSLevelFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_PSLevelStartToFirstFrame(benchmark::State& state)
{
    game_bench::MeasureLevelStart(state, ToLevelSelected, kOpenGameWindow, kToMainMenu,
                                  [] { return Level() != nullptr; });
}
BENCHMARK(BM_PSLevelStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PSLevelBuildAndTeardown(benchmark::State& state)
{
    TGameSession game;
    if (!ToLevelSelected(game))
    {
        state.SkipWithError("the game did not reach the main menu");
        return;
    }
    double buildCpu = 0.0;
    double teardown = 0.0;
    double teardownCpu = 0.0;
    double firstBuild = 0.0;
    for (auto _ : state)
    {
        TPSScoreSys::Create()->Init();
        const double cpuBefore = game_bench::ThreadCpuMs();
        const game_bench::Clock::time_point before = game_bench::Clock::now();
        auto* level = new TPSLevel();
        const double build = game_bench::Ms(game_bench::Clock::now() - before);
        buildCpu += game_bench::ThreadCpuMs() - cpuBefore;
        firstBuild = firstBuild > 0.0 ? firstBuild : build;
        state.SetIterationTime(build / 1e3);
        const double deleteCpuBefore = game_bench::ThreadCpuMs();
        const game_bench::Clock::time_point deleting = game_bench::Clock::now();
        delete level;
        teardown += game_bench::Ms(game_bench::Clock::now() - deleting);
        teardownCpu += game_bench::ThreadCpuMs() - deleteCpuBefore;
        TPSScoreSys::Delete();
    }
    const double runs = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["build_cpu_ms"] = buildCpu / runs;
    state.counters["first_build_ms"] = firstBuild;
    state.counters["teardown_ms"] = teardown / runs;
    state.counters["teardown_cpu_ms"] = teardownCpu / runs;
}
BENCHMARK(BM_PSLevelBuildAndTeardown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
