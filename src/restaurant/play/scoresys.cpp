/*
 * Passes the restaurant's scoring events on to one held TScoreKeeper, which does the counting.
 * Create makes the single instance with its scores file, text rise and star target; Init is a
 * separate call that prepares the keeper for a level.
 */
#include "restaurant/play/scoresys.h"

#include "progress/datacontainer.h"

using namespace VT51;

TLRScoreSys* TLRScoreSys::gScoreSys = nullptr;

namespace {

// The end of the apprentice's timer on the status bar, which the status bar stores.
TVec2 ApprenticeTimerEnd()
{
    // Handed to the keeper as a function, so the position is looked up when called, not fixed at
    // construction. Missing values read as 0.
    const TDataContainer* values = TDataContainer::GetInstance();
    return values ? TVec2(values->GetFloat("apprentice_timer_end_x", 0.0f),
                          values->GetFloat("apprentice_timer_end_y", 0.0f))
                  : TVec2(0, 0);
}

constexpr float kClearTextRise = -70.0f;

} // namespace

TLRScoreSys::TLRScoreSys() : mKeeper({kScoresFile, kClearTextRise, &ApprenticeTimerEnd}) {}
TLRScoreSys::~TLRScoreSys() = default;

void TLRScoreSys::Create()
{
    // Deleting null does nothing, so the first call needs no check. Pointers taken from
    // GetInstance earlier are invalid after this.
    delete gScoreSys;
    gScoreSys = new TLRScoreSys();
}

void TLRScoreSys::Delete()
{
    delete gScoreSys;
    // Makes GetInstance return null and a second Delete harmless.
    gScoreSys = nullptr;
}

void TLRScoreSys::Init()
{
    mKeeper.Init();
}

int TLRScoreSys::GetCost(int index) const
{
    return mKeeper.GetCost(index);
}

int TLRScoreSys::ExtraTipsCost(int mood) const
{
    return mKeeper.ExtraTipsCost(mood);
}

void TLRScoreSys::AddDeliver(const TVec2& position, int quality, bool dessert)
{
    mKeeper.AddDeliver(position, quality, dessert);
}

void TLRScoreSys::AddMoney(const TVec2& position, int price, int mood)
{
    mKeeper.AddMoney(position, price, mood);
}

void TLRScoreSys::AddClear(const TVec2& position)
{
    mKeeper.AddClear(position);
}

void TLRScoreSys::AddColor(int color, int count, const TVec2& position)
{
    mKeeper.AddColor(color, count, position);
}

void TLRScoreSys::AddPenalty(const TVec2& position)
{
    mKeeper.AddPenalty(position);
}

void TLRScoreSys::AddVipPenalty(const TVec2& position)
{
    mKeeper.AddVipPenalty(position);
}

void TLRScoreSys::AddTrashPenalty(const TVec2& position, int hands)
{
    mKeeper.AddTrashPenalty(position, hands);
}
