/*
 * Turns deliveries, payments, clearings, colour matches and penalties into points on the level
 * score. Init loads the point values and has to run first, since until then each value from the
 * scores file counts as 0. Deliveries, payments and clearings read their combo at the start and
 * step it at the end, so the points, texts, log line and statistics of one event share one
 * multiplier. The score itself sits in TUserData: without that object the points are dropped,
 * while the fly texts and statistics still go out.
 */
#include "progress/scorekeeper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "toolkit/audiomanager.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// The attributes of the scores file, in the order of the values they fill.
constexpr const char* kCostKeys[TScoreKeeper::kCostCount] = {"donut",
                                                             "cola",
                                                             "coffee",
                                                             "smoothie",
                                                             "dish",
                                                             "dessert",
                                                             "deliver",
                                                             "clear",
                                                             "penalty",
                                                             "color",
                                                             "extra_tips",
                                                             "tips_min",
                                                             "tips_max",
                                                             "max_mood",
                                                             "good_cooking",
                                                             "food_loss",
                                                             "food_well_spiced",
                                                             "vip_penalty"};
constexpr const char* kCostIndexKeys[TScoreKeeper::kCostIndexCount] = {"cost_index1", "cost_index2", "cost_index3",
                                                                       "cost_index4", "cost_index5", "cost_index6"};

// The fly texts start above the object, in front of the level's sprites.
constexpr int kTextLayer = 900;
const TVec2 kTextBox(200, 200);
const TVec2 kTextOffset(10, -70);
constexpr float kPenaltyRise = -60.0f;
constexpr float kPenaltyLeftEdge = 80.0f;
const TVec2 kTrashOffset(-40, -20);

enum eSide
{
    // The values index kCurves, so the two lists must keep the same order.
    kLeft,
    kCenter,
    kRight
};
constexpr const char* kCurves[] = {"config/curves/fx_message_left.xml", "config/curves/fx_message_center.xml",
                                   "config/curves/fx_message_right.xml"};

constexpr const char* kStar = "restaurants/common/items/star";
const TVec2 kStarOffset(-25, -30);
constexpr float kStarInterval = 0.1f;
constexpr const char* kApprenticeReadySound = "audio/sfx/game_interface/prep_mode_available";

int AttributeInt(const TiXmlElement& element, const char* name)
{
    // atoi reads the leading digits and drops the rest, so "12.7" gives 12.
    const char* value = element.Attribute(name);
    return value ? std::atoi(value) : 0;
}

str Number(int64_t value)
{
    // The value is narrowed to int for %d, so only totals within the range of int print as they
    // are.
    return str::getFormatted("%d", int(value));
}

// The text of a table colour 1 to 6 as the colour labels take it; empty for any other colour.
const char* ColorHex(int color)
{
    // Table colours count from 1: colour 2 takes the second entry, 00FF00.
    static constexpr const char* kHex[] = {"FF0000", "00FF00", "0000FF", "FFFF00", "8000FF", "00FFDD"};
    return color >= 1 && color <= 6 ? kHex[color - 1] : "";
}

// Penalty texts show the points without their sign.
int64_t Magnitude(int64_t value)
{
    return value < 0 ? -value : value;
}

// The pool of fly texts owns it from here.
void Fly(const str& text, const TVec2& at, eSide side)
{
    new TVLFlyText(kTextLayer, text, at, str(kCurves[side]), kTextBox);
}

TVec2 Offset(const TVec2& position, const TVec2& offset)
{
    return TVec2(position.x + offset.x, position.y + offset.y);
}

TStatistics* Statistics()
{
    return TStatistics::GetInstance();
}

} // namespace

// The rules are copied, but scoresFile is copied as a pointer only, so its text must live as long
// as the keeper; each Init reads it again.
TScoreKeeper::TScoreKeeper(const TWorldRules& rules) : mRules(rules) {}

void TScoreKeeper::Init()
{
    // Combos and values are reset before the file is looked up, so the early return below leaves
    // no values of an earlier level behind.
    mDeliverCombo = mPayCombo = mClearCombo = 1;
    std::fill(std::begin(mCosts), std::end(mCosts), 0);
    std::fill(std::begin(mCostIndex), std::end(mCostIndex), 0);
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(str(mRules.scoresFile)) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement("scores") : nullptr;
    if (!root)
    {
        oxWriteDbg(str::getFormatted("Score system: no \"scores\" element in %s; every value is 0", mRules.scoresFile));
        return;
    }
    for (int i = 0; i < kCostCount; ++i)
        mCosts[i] = AttributeInt(*root, kCostKeys[i]);
    for (int i = 0; i < kCostIndexCount; ++i)
        mCostIndex[i] = AttributeInt(*root, kCostIndexKeys[i]);
}

int TScoreKeeper::GetCost(int index) const
{
    // As unsigned, a negative index becomes a huge number, so this one comparison rejects both
    // ends.
    return unsigned(index) < unsigned(kCostCount) ? mCosts[index] : 0;
}

void TScoreKeeper::IncIndex(int& combo)
{
    combo = std::min(combo + 1, kMaxCombo);
}

int TScoreKeeper::ExtraTipsCost(int mood) const
{
    // The scale climbs from 0, not from the minimum, and both divisions drop their remainder. With
    // tips_min 10 and tips_max 95 the step is 8: mood 7 gives 56, cut to 55, while mood 1 gives 8,
    // cut to 5 and then raised to 10.
    const int step = (mCosts[kTipsMax] - mCosts[kTipsMin]) / 10;
    const int tip = step * mood / 5 * 5;
    return std::max(tip, mCosts[kTipsMin]);
}

void TScoreKeeper::AddScore(int points)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    unsigned& score = progress->mLevelData.mLevelScore;
    // The score is unsigned, so adding a penalty to it directly would wrap round. In 64 bits a
    // score of 30 with -50 gives -20, stored as 0; a sum past the top stays at UINT32_MAX.
    const int64_t sum = int64_t(score) + points;
    score = sum < 0 ? 0u : unsigned(std::min<int64_t>(sum, UINT32_MAX));
}

void TScoreKeeper::LogEvent(const char* operation, const str& arguments, int64_t points)
{
    if (!sEventLog)
        return;
    const str words = arguments.empty() ? str(operation) : str(operation) + " " + arguments;
    oxWriteDbg(str::getFormatted("Score event %s points %d", words, int(points)));
}

void TScoreKeeper::AddDeliver(const TVec2& position, int quality, bool dessert)
{
    // Taken before IncIndex below, so the first delivery of a run pays once. At 10 points a
    // delivery, the third in a row has combo 3, pays 30 and leaves the combo at 4.
    const int combo = mDeliverCombo;
    const int deliver = mCosts[kDeliver];
    const TVec2 at = Offset(position, kTextOffset);
    const str text = combo <= 1 ? LocalString("deliver_combo", Number(deliver))
                                : LocalString("deliver_combo_m", Number(combo), Number(int64_t(deliver) * combo));
    // The main text moves to the left curve when a cooking or dessert text will fly on the right
    // one, and takes the centre when it is alone.
    Fly(text, at, quality > 0 || dessert ? kLeft : kCenter);
    int64_t total = int64_t(deliver) * combo;
    AddScore(deliver * combo);
    if (quality > 0)
    {
        // The cooking and dessert bonuses are not multiplied by the combo.
        const int points = quality * mCosts[kGoodCooking];
        Fly(LocalString("deliver_good_cooking", Number(points)), at, kRight);
        AddScore(points);
        total += points;
    }
    if (dessert)
    {
        Fly(LocalString("pay_dessert", Number(mCosts[kDessert])), at, kRight);
        AddScore(mCosts[kDessert]);
        total += mCosts[kDessert];
    }
    LogEvent("deliver", str::getFormatted("quality %d dessert %d", quality, dessert ? 1 : 0), total);
    // Slots start at combo 2, so combo 6 is slot 4. Each delivery counts, not each run: three in a
    // row add one to slot 0 and one to slot 1. Once at the cap, further deliveries keep adding to
    // slot 4.
    if (combo >= 2)
        if (TStatistics* statistics = Statistics())
            statistics->ComboDeliver(combo - 2);
    SendApprenticeStars(position, combo);
    IncIndex(mDeliverCombo);
    mPayCombo = mClearCombo = 1;
}

void TScoreKeeper::SendApprenticeStars(const TVec2& position, int combo)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    TLevelData& level = progress->mLevelData;
    const int needed = level.mApprenticePoints;
    // Once the points are full, later deliveries send no stars and do not repeat the sound. A need
    // of 0 with nothing collected also stops here, which keeps the division below from dividing by
    // 0.
    if (needed == kNoApprenticePoints || level.mApprenticePointsCollected >= needed)
        return;
    // A world may leave starTarget null; the stars then fly to the point (0, 0).
    const TVec2 target = mRules.starTarget ? mRules.starTarget() : TVec2(0, 0);
    const TVec2 start = Offset(position, kStarOffset);
    // The pool of flights owns them from here.
    for (int i = 0; i < combo; ++i)
        new TFxFlyImage(str(kStar), start, target, str(), str(), nullptr, 0, float(i) * kStarInterval);
    // The points are capped, the stars are not: with 8 of 10 collected, combo 4 sends four stars
    // but stores 10, which makes mApprenticeTime 1.0 and plays the sound.
    level.mApprenticePointsCollected = std::min(needed, level.mApprenticePointsCollected + combo);
    level.mApprenticeTime = float(level.mApprenticePointsCollected) / float(needed);
    if (level.mApprenticePointsCollected >= needed)
        if (TAudioManager* audio = TAudioManager::GetInstance())
            audio->PlaySoundW(kApprenticeReadySound);
}

void TScoreKeeper::AddMoney(const TVec2& position, int price, int mood)
{
    const int combo = mPayCombo;
    const TVec2 at = Offset(position, kTextOffset);
    const int64_t paid = int64_t(price) * combo;
    Fly(combo <= 1 ? LocalString("pay_money", Number(paid)) : LocalString("pay_money_m", Number(combo), Number(paid)),
        at, kLeft);
    AddScore(int(paid));
    int64_t total = paid;
    // The top mood earns the fixed max_mood bonus in place of a tip. Lower moods get the tip, and
    // one of 0 or less shows no text and adds nothing.
    if (mood == 10)
    {
        Fly(LocalString("pay_max_mood", Number(mCosts[kMaxMood])), at, kRight);
        AddScore(mCosts[kMaxMood]);
        total += mCosts[kMaxMood];
    }
    else if (const int tip = ExtraTipsCost(mood); tip > 0)
    {
        Fly(LocalString("pay_tips", Number(tip)), at, kRight);
        AddScore(tip);
        total += tip;
    }
    LogEvent("money", str::getFormatted("price %d mood %d", price, mood), total);
    if (combo >= 2)
        if (TStatistics* statistics = Statistics())
            statistics->ComboPay(combo - 2);
    // Stepped only after the points and statistics have used the old value; the other two combos
    // restart because a payment breaks their runs.
    IncIndex(mPayCombo);
    mDeliverCombo = mClearCombo = 1;
}

void TScoreKeeper::AddClear(const TVec2& position)
{
    const int combo = mClearCombo;
    const int clear = mCosts[kClear];
    AddScore(clear * combo);
    LogEvent("clear", str(), int64_t(clear) * combo);
    // A first clearing uses the text without a multiplier; its height above the table comes from
    // the world's rules.
    Fly(combo <= 1 ? LocalString("clear_combo", Number(clear))
                   : LocalString("clear_combo_m", Number(combo), Number(int64_t(clear) * combo)),
        Offset(position, TVec2(kTextOffset.x, mRules.clearTextRise)), kCenter);
    if (combo >= 2)
        if (TStatistics* statistics = Statistics())
            statistics->ComboClear(combo - 2);
    IncIndex(mClearCombo);
    mDeliverCombo = mPayCombo = 1;
}

void TScoreKeeper::AddColor(int color, int count, const TVec2& position)
{
    // A colour outside 1 to 6 gives an empty label colour, yet its points are still added.
    const str hex(ColorHex(color));
    const int points = mCosts[kColor];
    const int64_t total = int64_t(count) * points;
    const str text = count <= 1 ? LocalString("color_combo", hex, Number(points))
                                : LocalString("color_combo_m", hex, Number(count), Number(total));
    AddScore(int(total));
    LogEvent("color", str::getFormatted("color %d count %d", color, count), total);
    Fly(text, Offset(position, kTextOffset), kCenter);
    // Matches are passed less one: a single match gives 0, and a count of 0 gives -1, which
    // ComboColor drops.
    if (TStatistics* statistics = Statistics())
        statistics->ComboColor(color, count - 1);
}

void TScoreKeeper::AddPenalty(const TVec2& position)
{
    // The value is added with the sign it has in the file, so it has to be negative there to lower
    // the score; the text shows it without the sign.
    const int penalty = mCosts[kPenalty];
    AddScore(penalty);
    LogEvent("penalty", str(), penalty);
    // The text never starts left of the screen's margin.
    const float shift = position.x < kPenaltyLeftEdge ? kPenaltyLeftEdge - position.x : 0.0f;
    // At x 30 the shift is 50, which puts the text at 80; from 80 on it starts at the guest's own
    // x.
    Fly(LocalString("customer_left", Number(Magnitude(penalty))), Offset(position, TVec2(shift, kPenaltyRise)),
        kCenter);
}

void TScoreKeeper::AddVipPenalty(const TVec2& position)
{
    const int penalty = mCosts[kVipPenalty];
    AddScore(penalty);
    LogEvent("vip_penalty", str(), penalty);
    // Unlike AddPenalty, this text keeps the guest's x even near the left edge.
    Fly(LocalString("customer_left", Number(Magnitude(penalty))), Offset(position, TVec2(0, kPenaltyRise)), kCenter);
}

void TScoreKeeper::AddTrashPenalty(const TVec2& position, int hands)
{
    if (hands == 0)
        return;
    // The loss counts per hand: with food_loss at -20, two hands add -40 and the text shows 40.
    const int64_t points = int64_t(hands) * mCosts[kFoodLoss];
    AddScore(int(points));
    LogEvent("trash", str::getFormatted("hands %d", hands), points);
    Fly(LocalString(hands == 2 ? "trash_penalty_m" : "trash_penalty", Number(Magnitude(points))),
        Offset(position, kTrashOffset), kCenter);
}
