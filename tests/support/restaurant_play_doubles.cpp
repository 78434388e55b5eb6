/*
 * Answers the game code's calls to the tutorial manager, score system and level from one shared
 * record instead of real rules. A test sets fields such as costs or currentStep, runs the code
 * under test, then reads the lists the calls appended to. The three objects keep no progress of
 * their own, so the record is the state they share. TPlayDoubles resets it before making them and
 * again after destroying them, which keeps tests apart.
 */
#include "support/restaurant_play_doubles.h"

#include <algorithm>

namespace restaurant_test {

TPlayRecord& PlayRecord()
{
    static TPlayRecord sRecord;
    return sRecord;
}

int TPlayRecord::Count(const std::string& operation) const
{
    return int(std::count_if(scoreCalls.begin(), scoreCalls.end(),
                             [&](const TScoreCall& call) { return call.operation == operation; }));
}

std::vector<TScoreCall> TPlayRecord::Calls(const std::string& operation) const
{
    std::vector<TScoreCall> calls;
    for (const TScoreCall& call : scoreCalls)
        if (call.operation == operation)
            calls.push_back(call);
    return calls;
}

TPlayDoubles::TPlayDoubles(bool withLevel)
{
    // The reset assigns into the same static object, so a reference from PlayRecord() stays valid
    // while its contents start over.
    PlayRecord() = TPlayRecord();
    TLRScoreSys::Create();
    mTutorial = std::make_unique<TLRTutorialManager>();
    if (withLevel)
        mLevel = std::make_unique<TLRLevel>();
}

TPlayDoubles::~TPlayDoubles()
{
    // The smart pointers are reset by hand because members die only after this body, when the
    // score system would already be gone.
    mLevel.reset();
    mTutorial.reset();
    TLRScoreSys::Delete();
    PlayRecord() = TPlayRecord();
}

namespace {

void RecordScore(const char* operation, const VT51::TVec2& position, int first = 0, int second = 0)
{
    PlayRecord().scoreCalls.push_back({operation, position, first, second});
}

} // namespace

} // namespace restaurant_test

using restaurant_test::PlayRecord;
using restaurant_test::RecordScore;

// ---- tutorial manager ----

TLRTutorialManager::TLRTutorialManager() : TSingleton(this) {}
TLRTutorialManager::~TLRTutorialManager() = default;

void TLRTutorialManager::Complete(eTutorial step)
{
    PlayRecord().completeCalls.push_back(step);
    // A step that is not current is kept in completeCalls alone. With kTutorialLrSandwichTurn
    // current, reporting it twice gives two completeCalls but one completed, as the first report
    // moves currentStep to kTutorialNone.
    if (step != PlayRecord().currentStep)
        return;
    PlayRecord().completed.push_back(step);
    PlayRecord().currentStep = kTutorialNone;
    PlayRecord().noCooking = false;
}

eTutorial TLRTutorialManager::GetCurrentStep() const
{
    return PlayRecord().currentStep;
}

bool TLRTutorialManager::IsNoCooking() const
{
    return PlayRecord().noCooking;
}

// ---- score system ----

TLRScoreSys* TLRScoreSys::gScoreSys = nullptr;

// The stand-in records the events and scores nothing: its rules are never used.
TLRScoreSys::TLRScoreSys() : mKeeper({kScoresFile, 0.0f, nullptr}) {}
TLRScoreSys::~TLRScoreSys() = default;

void TLRScoreSys::Create()
{
    delete gScoreSys;
    gScoreSys = new TLRScoreSys();
}

void TLRScoreSys::Delete()
{
    delete gScoreSys;
    gScoreSys = nullptr;
}

int TLRScoreSys::GetCost(int index) const
{
    // The cast turns a negative index into a huge number, so one comparison rejects both ends: -1
    // and 18 cost 0.
    return unsigned(index) < 18u ? PlayRecord().costs[index] : 0;
}

void TLRScoreSys::AddDeliver(const VT51::TVec2& position, int quality, bool dessert)
{
    RecordScore("AddDeliver", position, quality, dessert ? 1 : 0);
}

void TLRScoreSys::AddMoney(const VT51::TVec2& position, int price, int mood)
{
    RecordScore("AddMoney", position, price, mood);
}

void TLRScoreSys::AddColor(int color, int count, const VT51::TVec2& position)
{
    RecordScore("AddColor", position, color, count);
}

void TLRScoreSys::AddClear(const VT51::TVec2& position)
{
    RecordScore("AddClear", position);
}

void TLRScoreSys::AddPenalty(const VT51::TVec2& position)
{
    RecordScore("AddPenalty", position);
}

void TLRScoreSys::AddVipPenalty(const VT51::TVec2& position)
{
    RecordScore("AddVipPenalty", position);
}

void TLRScoreSys::AddTrashPenalty(const VT51::TVec2& position, int hands)
{
    RecordScore("AddTrashPenalty", position, hands);
}

// ---- level ----

TLRLevel::TLRLevel() : TSingleton(this) {}
TLRLevel::~TLRLevel() = default;

bool TLRLevel::CanChangeOrder() const
{
    // Reserving does not lower dishOfTheDayLeft: with 2 left and 1 reserved another fits, with 2
    // reserved none does.
    return PlayRecord().dishOfTheDayReserved < PlayRecord().dishOfTheDayLeft;
}

bool TLRLevel::ReserveDishOfTheDay()
{
    if (!CanChangeOrder())
        return false;
    ++PlayRecord().dishOfTheDayReserved;
    return true;
}

TLROrder TLRLevel::GetDishOfTheDayOrder() const
{
    return PlayRecord().dishOfTheDay;
}

void TLRLevel::FreeDishOfTheDay()
{
    // Stops at zero, since a negative count would let more portions be reserved than are left.
    if (PlayRecord().dishOfTheDayReserved > 0)
        --PlayRecord().dishOfTheDayReserved;
}

void TLRLevel::ActivateBonus(eBonus bonus)
{
    PlayRecord().bonuses.push_back(bonus);
}

void TLRLevel::Refuse(const VT51::TVec2& where)
{
    PlayRecord().refusals.push_back(where);
}
