// A restaurant level in the whole game, run through the game's own hooks from the asset folder
// (as `make bench` does), headless on the software renderer at 1024 x 768:
//  - BM_LevelFrame: one frame of a busy log ride level (the pack's fourth, six seats and cars)
//    with 6 guests seated waiting for their dishes, 3 parties waiting in line, a car at the
//    drive-up window, a stove cooking, a stove whose product is about to burn (its warning
//    blinking), a stove cooking under its quality bubble, the apprentice called (idle between
//    his errands with working time left), a star flying with its trail and jukebox notes
//    playing their curves: the level's update, the overlay's sort and the draw, as one
//    application tick. Timed on the main thread's processor clock (target: a median under
//    1.5 ms of engine CPU per frame), beside the wall clock and the processor time of all
//    threads (the renderer's workers); counters: the device's draw calls per frame (target
//    under 40), heap allocations per frame (target 0 in frames that start nothing), the share of
//    frames that allocated at all (the allocations come with events: a sound or an animation
//    starting, a trail's puff, a ride car setting out) and what the scene held at the end.
//    Frames alternate between the draw cache's two ways (see TBatchOrderMeters): the
//    "in_call_order_" counters are the quads batched in call order, the others reordered; at
//    the end the frame is drawn both ways and the pixels compared (target: none differ).
//  - BM_LevelStartToFirstFrame: from the main menu, the game window opened on that level: the
//    frame that builds the level from the level start and draws it first (target: under 200 ms),
//    and the whole way from the window's opening to that frame; beside them the longest frame
//    of the fade-in that follows and the teardown (the frame that deletes the level on the way
//    back to the main menu).
// Frames of the level run every 16 ms, as at 60 frames a second; the waits between them are not
// timed.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/scriptcall.h"
#include "support/game_session.h"
#include "support/level_bench.h"

using namespace VT51;
using game_bench::TGameSession;

namespace {

// The fourth log ride level: six seats and cars at the drive-up window.
constexpr unsigned kLevel = 14;
constexpr int kSeats = 6;
constexpr int kWaitingParties = 3;
constexpr int kStoves = 3;
constexpr int kFrames = 600;
constexpr const char* kOpenGameWindow = "SwapToModal('scripts/log_ride/lr_game_loop.lua')";

TLRGameLoop* GameWindow()
{
    TWindow* window = game_bench::Find("lr_gameloop");
    return window ? window->GetCast<TLRGameLoop>() : nullptr;
}

TLRLevel* Level()
{
    TLRGameLoop* window = GameWindow();
    return window ? window->GetLevel() : nullptr;
}

using game_bench::Frames;

// The level selected with its three stoves, the panels kept closed.
bool ToLevelSelected(TGameSession& game)
{
    if (!game_bench::ToLevelSelected(game, kLevel, "lr_panel_"))
        return false;
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mUpgMeatSt1 = std::max(record.mUpgMeatSt1, 1);
    record.mUpgMeatSt2 = std::max(record.mUpgMeatSt2, 1);
    record.mUpgMeatSt3 = std::max(record.mUpgMeatSt3, 1);
    return true;
}

// ---- the busy level ----

int SeatedGuests(const TLRLevel& level)
{
    return int(std::count_if(level.GetPlaces().begin(), level.GetPlaces().end(),
                             [](const TLRCustomerPlace* seat) { return seat->GetCustomer() != nullptr; }));
}

int WaitingParties(const TLRCustomerQueue& line)
{
    int parties = 0;
    for (int i = 0; i < line.GetPlaceCount(); ++i)
        parties += line.GetGroup(i) ? 1 : 0;
    return parties;
}

// Drags a waiting party onto a free seat, as the player does: each party, the longest-waiting
// first, on each free seat in turn; true when one sat down (a party of two needs a free table).
bool SeatAParty(TGameSession& game, TLRLevel& level)
{
    TLRCustomerQueue& line = *level.GetCustomerQueue();
    for (int place = line.GetPlaceCount() - 1; place >= 0; --place)
        for (TLRCustomerPlace* seat : level.GetPlaces())
        {
            TLRCustomerGroup* party = line.GetGroup(place);
            if (!party || party->GetCustomers().empty())
                break;
            if (seat->GetCustomer())
                continue;
            const int seated = SeatedGuests(level);
            const TVec2 at = party->GetCustomers().front()->GetPosition();
            const TPoint grab(int(at.x), int(at.y) - 50);
            const TVec2 chair = seat->GetChairPosition();
            const TPoint drop(int(chair.x) + 40, int(chair.y) + 40);
            level.OnMouseDown(grab);
            level.OnMouseMove(drop);
            level.OnMouseUp(drop);
            Frames(game, 30);
            if (SeatedGuests(level) > seated)
                return true;
        }
    return false;
}

// The first raw product the stove cooks.
eProduct RawFor(const TLRStove& stove)
{
    for (int value = 1; value < kProductCount; ++value)
        if (stove.IsRawType(eProduct(value)))
            return eProduct(value);
    return kProductNone;
}

std::vector<TLRStove*> Stoves(const TLRLevel& level)
{
    std::vector<TLRStove*> stoves;
    for (TLRObject* object : level.GetObjects())
        if (object->GetObjectID() == kObjStove)
            stoves.push_back(static_cast<TLRStove*>(object));
    return stoves;
}

// What each stove is kept at: cooking, blinking its burn warning, cooking under its quality
// bubble.
enum class eStoveRole
{
    kCooking,
    kWarning,
    kBubble,
};

eStoveRole RoleOf(size_t index)
{
    static constexpr eStoveRole kRoles[] = {eStoveRole::kCooking, eStoveRole::kWarning, eStoveRole::kBubble};
    return kRoles[index % std::size(kRoles)];
}

// The stoves kept at their roles however long the run, as the heroine and the clock would: a
// stove that has left its state is emptied and given its product again, and a quality request
// that was answered (the apprentice answers it when he comes to it) opens again every other
// second, on the frames whose number is a multiple of kBubbleFrames.
constexpr int kBubbleFrames = 120;

void KeepCooking(const std::vector<TLRStove*>& stoves, int frame = 0)
{
    for (size_t i = 0; i < stoves.size(); ++i)
    {
        TLRStove* stove = stoves[i];
        const int wanted =
            RoleOf(i) == eStoveRole::kWarning ? TLRHeatStation::kStateBurnWarning : TLRHeatStation::kStateCooking;
        if (stove->GetState() != wanted)
        {
            if (stove->GetState() != TLRHeatStation::kStateIdle)
                stove->Take();
            stove->Run(RawFor(*stove));
            if (wanted != TLRHeatStation::kStateCooking)
                stove->SetState(wanted);
        }
        if (RoleOf(i) == eStoveRole::kBubble && stove->GetRequestState() != TLRHeatStation::kRequestOpen &&
            frame % kBubbleFrames == 0)
        {
            // Opened afresh: the bubble waits its whole time for an answer, as if its delay had
            // just run out.
            stove->SetQualityRequestState(TLRHeatStation::kRequestWaiting);
            stove->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        }
    }
}

int StovesAtTheirRoles(const std::vector<TLRStove*>& stoves)
{
    int kept = 0;
    for (size_t i = 0; i < stoves.size(); ++i)
    {
        const int state = stoves[i]->GetState();
        switch (RoleOf(i))
        {
        case eStoveRole::kCooking: kept += state == TLRHeatStation::kStateCooking ? 1 : 0; break;
        case eStoveRole::kWarning: kept += state == TLRHeatStation::kStateBurnWarning ? 1 : 0; break;
        case eStoveRole::kBubble: // its bubble's share of the frames is counted apart
            kept += state == TLRHeatStation::kStateCooking ? 1 : 0;
            break;
        }
    }
    return kept;
}

// The level shown and running, then filled: the seats by dragging parties there, the line by
// bringing parties forward, the car called and driven up, the stoves given work. Moods stand
// still and the schedule is held, so the scene stays as it is for the run.
bool BusyLevel(TGameSession& game)
{
    if (!ToLevelSelected(game))
        return false;
    RunScriptCommand(kOpenGameWindow);
    if (!game.TickUntil([] { return Level() && !GameWindow()->IsShowing(); }))
        return false;
    RunScriptCommand("SetGamePause(false)");
    TLRLevel& level = *Level();
    TLRCustomerQueue& line = *level.GetCustomerQueue();
    line.AddCar(1000.0f); // the first car sets out now
    line.mLocked = true;  // no arrival but those brought forward here
    // Parties come forward until one fits the seats left (the line holds four).
    for (int attempt = 0; attempt < 4 * kSeats && SeatedGuests(level) < kSeats; ++attempt)
        if (!SeatAParty(game, level))
        {
            if (WaitingParties(line) == line.GetPlaceCount())
                break;
            level.ForceNextCustomer(1);
            Frames(game, 60);
        }
    for (int attempt = 0; attempt < kWaitingParties && WaitingParties(line) < kWaitingParties; ++attempt)
        level.ForceNextCustomer(kWaitingParties - WaitingParties(line));
    const std::vector<TLRStove*> stoves = Stoves(level);
    KeepCooking(stoves);
    game_bench::KeepApprenticeCalled();
    // Menus read, orders given, the car at its window.
    game.RestartClock();
    for (int frame = 0; frame < 60 * 5 || (line.GetCar() && line.GetCar()->GetState() == 0); ++frame)
    {
        if (!game.InTime())
            break;
        Frames(game, 1);
        KeepCooking(stoves);
    }
    level.SetDenyCustomersDecreaseMood(true);
    return true;
}

void BM_LevelFrame(benchmark::State& state)
{
    TGameSession game;
    if (!BusyLevel(game))
    {
        state.SkipWithError("the game did not reach the level");
        return;
    }
    TLRLevel& level = *Level();
    const std::vector<TLRStove*> stoves = Stoves(level);
    game_bench::TSceneEffects effects;
    game_bench::TBatchOrderMeters meter(game, kFrames);
    int apprenticeIdleFrames = 0;
    int bubbleFrames = 0;
    int frame = 0;
    for (auto _ : state)
    {
        SDL_Delay(game_bench::kFrameMs);
        KeepCooking(stoves, frame++);
        game_bench::KeepApprenticeCalled();
        effects.Frame();
        meter.Frame(state, game);
        const TLRApprentice* apprentice = level.GetApprentice();
        apprenticeIdleFrames += apprentice && apprentice->GetWorkingTimeLeft() > 0.0f && !apprentice->GetTarget() &&
                                        apprentice->GetQueue().empty()
                                    ? 1
                                    : 0;
        for (size_t i = 0; i < stoves.size(); ++i)
            bubbleFrames +=
                RoleOf(i) == eStoveRole::kBubble && stoves[i]->GetRequestState() == TLRHeatStation::kRequestOpen ? 1
                                                                                                                 : 0;
    }
    meter.Report(state, "log ride (world 2)");
    game_bench::ReportReorderedPicture(state, "log ride (world 2)");
    const TLRCustomerQueue& line = *level.GetCustomerQueue();
    const int seated = SeatedGuests(level);
    const int waiting = WaitingParties(line);
    const bool carAtWindow = line.GetCar() && line.GetCar()->GetState() == 1;
    const int kept = StovesAtTheirRoles(stoves);
    state.counters["seated"] = seated;
    state.counters["waiting_parties"] = waiting;
    state.counters["car_at_window"] = carAtWindow ? 1 : 0;
    state.counters["stoves_at_their_roles"] = kept;
    // The share of frames in which the apprentice, with working time left, had nothing queued
    // (each of them plans afresh).
    state.counters["apprentice_idle_frames"] = double(apprenticeIdleFrames) / double(kFrames);
    // The share of frames with the quality bubble up.
    state.counters["bubble_frames"] = double(bubbleFrames) / double(kFrames);
    // 1 when the scene at the end was the one asked for.
    state.counters["scene_as_asked"] =
        seated == kSeats && waiting == kWaitingParties && carAtWindow && kept == kStoves ? 1 : 0;
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_LevelStartToFirstFrame(benchmark::State& state)
{
    game_bench::MeasureLevelStart(state, ToLevelSelected, kOpenGameWindow, "LR_ToMainMenu()",
                                  [] { return Level() != nullptr; });
}
BENCHMARK(BM_LevelStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
