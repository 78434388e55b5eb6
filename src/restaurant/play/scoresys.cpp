// The scoring of a restaurant level in its plainest form: every event adds its points from the
// world's scores file to the level score, without combos, flying texts or apprentice points.
#include "restaurant/play/scoresys.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// The values of the scores file in the order GetCost numbers them.
constexpr const char* kKeys[] = {"donut",      "cola",     "coffee",   "smoothie",     "dish",
                                 "dessert",    "deliver",  "clear",    "penalty",      "color",
                                 "extra_tips", "tips_min", "tips_max", "max_mood",     "good_cooking",
                                 "food_loss",  "food_well_spiced",      "vip_penalty"};
constexpr int kValueCount = int(std::size(kKeys));
enum eValue
{
    DESSERT = 5,
    DELIVER = 6,
    CLEAR = 7,
    PENALTY = 8,
    COLOR = 9,
    TIPS_MIN = 11,
    TIPS_MAX = 12,
    MAX_MOOD = 13,
    GOOD_COOKING = 14,
    FOOD_LOSS = 15,
    VIP_PENALTY = 17,
};
constexpr int kTopMood = 10;

// One instance exists at a time: its values live here.
int gValues[kValueCount] = {};

// The score never falls below 0.
void AddScore(int points)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    const long long sum = (long long)progress->mLevelData.mLevelScore + points;
    progress->mLevelData.mLevelScore = unsigned(std::max(sum, 0LL));
}

// The tip of a mood, a multiple of 5, never below the least tip.
int Tip(int mood)
{
    const int step = (gValues[TIPS_MAX] - gValues[TIPS_MIN]) / 10;
    return std::max(step * mood / 5 * 5, gValues[TIPS_MIN]);
}

} // namespace

TLRScoreSys* TLRScoreSys::gScoreSys = nullptr;

TLRScoreSys::TLRScoreSys() = default;
TLRScoreSys::~TLRScoreSys() = default;

void TLRScoreSys::Create()
{
    delete gScoreSys;
    gScoreSys = new TLRScoreSys();
    std::fill(std::begin(gValues), std::end(gValues), 0);
}

void TLRScoreSys::Delete()
{
    delete gScoreSys;
    gScoreSys = nullptr;
}

void TLRScoreSys::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml("config/{world}/scores.xml") : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    if (!root)
        oxWriteDbg("Warning: score: no config/{world}/scores.xml: every event scores 0");
    for (int index = 0; index < kValueCount; ++index)
        gValues[index] = kitchen::AttributeInt(root, kKeys[index]);
}

int TLRScoreSys::GetCost(int index) const
{
    return unsigned(index) < unsigned(kValueCount) ? gValues[index] : 0;
}

void TLRScoreSys::AddDeliver(const TVec2& /*position*/, int quality, bool dessert)
{
    AddScore(gValues[DELIVER] + std::max(quality, 0) * gValues[GOOD_COOKING] + (dessert ? gValues[DESSERT] : 0));
}

void TLRScoreSys::AddMoney(const TVec2& /*position*/, int price, int mood)
{
    AddScore(price + (mood == kTopMood ? gValues[MAX_MOOD] : Tip(mood)));
}

void TLRScoreSys::AddColor(int /*color*/, int count, const TVec2& /*position*/)
{
    AddScore(gValues[COLOR] * count);
}

void TLRScoreSys::AddClear(const TVec2& /*position*/)
{
    AddScore(gValues[CLEAR]);
}

void TLRScoreSys::AddPenalty(const TVec2& /*position*/)
{
    AddScore(gValues[PENALTY]);
}

void TLRScoreSys::AddVipPenalty(const TVec2& /*position*/)
{
    AddScore(gValues[VIP_PENALTY]);
}

void TLRScoreSys::AddTrashPenalty(const TVec2& /*position*/, int hands)
{
    AddScore(gValues[FOOD_LOSS] * hands);
}
