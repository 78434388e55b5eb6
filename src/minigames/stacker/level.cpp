// The stacker level's life: building it from its three files with the scene sprites, the checks
// that mend data which cannot be played as written, ending play early, and taking it all down.
#include "minigames/stacker/level.h"

#include <algorithm>

#include "minigames/framework/dishoftheday.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/fxpools.h"
#include "minigames/stacker/product.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/textgraphic.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/bezierset.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/strutils.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

const char* const kCommonFile = "config/minigame_stacker/common.xml";
const char* const kDefaultLevelFile = "config/minigame_stacker/level_default.xml";
const char* const kProductsFile = "config/minigame_stacker/products_{world}.xml";
const char* const kCurveFile = "config/curves/fx_mg_stacker.xml";
const char* const kCloudFont = "fonts/vagrounded.mvec";

// A larger number is nearer the viewer. Falling products use 1200, so the highlight at 1250 lies
// over them and the bar and ceiling at 1300 cover both. A missed product drops to 900, between the
// background and the heroine.
constexpr int kBackgroundLayer = 500;
constexpr int kKettaLayer = 1000;
constexpr int kKettaChildLayer = 10;
constexpr int kCloudTextLayer = 20;
constexpr int kInterfaceLayer = 1300;
constexpr int kHighlightLayer = 1250;
constexpr int kTimerBackLayer = 5000;
constexpr int kTimerFillLayer = 10;
constexpr unsigned kCloudTextBox = 100;
constexpr unsigned kCloudLineHeight = 32;
// ChannelSlot gives one channel the even slots and the other the odd ones, and takes a remainder
// by half the slot count. With a single slot that half would be 0 and the remainder undefined.
constexpr unsigned kMinSlots = 2;

const TiXmlDocument* Document(const str& path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources ? resources->GetXml(path) : nullptr;
}

const TiXmlElement* RootOf(const TiXmlDocument* document)
{
    return document ? document->FirstChildElement() : nullptr;
}

unsigned AttributeUnsigned(const TiXmlElement* element, const char* name)
{
    return unsigned(AttributeText(element, name).to_uint(0, str::kDecimal));
}

TVec2 AttributePair(const TiXmlElement* element, const char* name)
{
    return str_utils::strToVec2(AttributeText(element, name));
}

void Complain(const str& what)
{
    oxWriteDbg(str::getFormatted("Stacker: %s", what));
}

// A sprite on the layer with the named texture at the position.
TSpritePtr SceneSprite(int layer, const char* texture, const TVec2& position)
{
    TSpritePtr sprite = TSprite::Create(layer, fx::Texture(texture));
    fx::SetTranslation(*sprite, position);
    return sprite;
}

} // namespace

// The tutorial's first bad product is created straight above this point, at the same x, and
// ProcessProductsFalling puts it back here on each step once it has reached this y, for as long as
// the bad-product step lasts.
const TVec2 TVLStackerLevel::kTutorialHoldPoint(768.0f, 250.0f);

// The order matters. The generators are seeded before InitLevelData, whose slot setup draws from
// the first one. The product types come after it, because filling the queue needs the bad share
// and a total time that is not 0.
TVLStackerLevel::TVLStackerLevel()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    mCurves = resources ? resources->GetBSet(kCurveFile) : nullptr;
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetInt(stkeys::kCurrSubs, 0);
        // CreateTimeBonusEffect adds to whatever this key holds, so seconds left from an earlier
        // run would be held back from the bar in this one.
        data->SetFloat(stkeys::kCurrTimeBonus, 0.0f);
    }
    // The rules draw from the first generator only; the shuffles from the second, so that the
    // order of the rules' draws does not depend on how a shuffle is made.
    mRandom.Seed(PlatformSeed());
    mShuffleRandom.Seed(PlatformSeed());
    InitLevelData();
    LoadProductTypes();
    mTimeWarning = std::make_unique<TVLMgTimerWarning>("audio/sfx/minigame_stacker/timer_warning");
}

TVLStackerLevel::~TVLStackerLevel()
{
    // The cloud, its text and the tray are children of the heroine's sprite and are not removed
    // one by one.
    for (const TSpritePtr& sprite : {TSpritePtr(mKetta), mHighlight, mBackground, mBar, mCeiling})
        if (sprite)
            fx::RemoveFromOverlay(sprite);
    // The level owns its products through two lists. A catch takes a product out of the falling
    // list before it goes on the plate, so none is in both and none is deleted twice.
    for (TVLStackerProduct* product : mFalling)
        delete product;
    for (TVLStackerProduct* product : mPlate)
        delete product;
    mFalling.clear();
    mPlate.clear();
    // Every pool goes with the level: a heart, star or flight left over would resume in the next
    // run, and a heart landing there would take its seconds off the new time bar.
    stacker_fx::DestroyAll();
}

// The level part of the name counts from 0 and has at least two digits: world 2, level 1 gives
// level200.xml, and world 3, level 12 gives level311.xml.
str TVLStackerLevel::LevelFilePath(int world, int levelInWorld)
{
    return str::getFormatted("config/minigame_stacker/level%d%02d.xml", world, levelInWorld - 1);
}

// The default file serves both when there is no user data and when the level has no file of its
// own. The result is null only if the default cannot be had either.
const TiXmlDocument* TVLStackerLevel::GetLevelXml()
{
    const TUserData* progress = TUserData::GetInstance();
    if (progress)
        if (const TiXmlDocument* document = Document(LevelFilePath(progress->mWorld, progress->mLevelInWorld)))
            return document;
    return Document(kDefaultLevelFile);
}

// Each step relies on those before it. MendData corrects the values just read, InitSlots needs the
// start delay, and CreateNewOrder comes last because it writes the cloud's text and places the
// catch outline from the heroine's position, both set up by CreateSceneSprites.
void TVLStackerLevel::InitLevelData()
{
    const TiXmlElement* common = RootOf(Document(kCommonFile));
    if (!common)
        Complain(str::getFormatted("no %s: the layout reads as zeros", kCommonFile));
    const TiXmlElement* rules = RootOf(GetLevelXml());
    if (!rules)
        Complain(str::getFormatted("neither the level's own file nor %s: no play time", kDefaultLevelFile));
    ReadCommonFile(common);
    ReadLevelFile(rules);
    MendData();
    mDishPosition = TVec2(stkeys::ReadFloat(stkeys::kDishPosX), stkeys::ReadFloat(stkeys::kDishPosY));
    InitSlots(common);
    CreateSceneSprites();
    CreateNewOrder();
}

void TVLStackerLevel::ReadCommonFile(const TiXmlElement* common)
{
    mCursorOffset = AttributeFloat(common, "ketta_cursor_offset");
    mKettaY = AttributeFloat(common, "ketta_y");
    mKettaLeft = AttributeFloat(common, "ketta_limit_left");
    mKettaRight = AttributeFloat(common, "ketta_limit_right");
    mCloudOffset = AttributePair(common, "cloud_offset");
    mCloudTextOffset = AttributePair(common, "cloud_text_offset");
    mTrayOffset = AttributePair(common, "plate_offset");
    mFirstProductOffset = AttributePair(common, "product_offset_first");
    mProductLeft = AttributeFloat(common, "product_limit_left");
    mProductRight = AttributeFloat(common, "product_limit_right");
    mProductFinishY = AttributeFloat(common, "product_finish_y");
    mMinDistance = AttributePair(common, "product_min_distance");
    mBarPosition = AttributePair(common, "bar_position");
    mCeilingPosition = AttributePair(common, "ceiling_position");
    // The outline is kept relative to the tray. UpdateHitPoly copies it and moves the copy by the
    // heroine's position and the tray offset whenever the plate is empty.
    TVLStackerProduct::ParsePoly(mPlateOutline, AttributeText(common, "plate_bbox"));
}

void TVLStackerLevel::ReadLevelFile(const TiXmlElement* rules)
{
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetStr(stkeys::kMsgStart, AttributeText(rules, "msg_start"));
        data->SetStr(stkeys::kMsgEnd, AttributeText(rules, "msg_end"));
        data->SetStr(stkeys::kMsgEndFail, AttributeText(rules, "msg_end_fail"));
        // This value is only handed on here; CheckOrderComplete compares the plate with
        // mProductsPerOrder instead.
        data->SetInt(stkeys::kOrderSize, int(AttributeUnsigned(rules, "order_size")));
    }
    mSameProductsRequired = AttributeUnsigned(rules, "same_products_required");
    mProductsPerOrder = AttributeUnsigned(rules, "diff_products_required");
    const auto start = str_utils::strToFloatRange(AttributeText(rules, "product_delay_start"));
    const auto finish = str_utils::strToFloatRange(AttributeText(rules, "product_delay_finish"));
    // The file gives the delay of the whole stream; each of the two channels waits twice as long.
    mDelayStart = TVec2(start.first, start.second) * 2.0f;
    // A range of 0.5 to 1 second in the file is kept as 1 to 2 seconds for each channel.
    mDelayFinish = TVec2(finish.first, finish.second) * 2.0f;
    // The start and finish pairs are blended by the progress each time they are used. Speeds of
    // 200 and 400 give 300 at half time; bad ratios of 0.2 and 0.5 give 0.35 there, which BadCount
    // truncates to 3 bad entries in ten.
    mGoodSpeedStart = AttributeFloat(rules, "product_good_speed_start");
    mGoodSpeedFinish = AttributeFloat(rules, "product_good_speed_finish");
    mBadSpeedStart = AttributeFloat(rules, "product_bad_speed_start");
    mBadSpeedFinish = AttributeFloat(rules, "product_bad_speed_finish");
    mBadRatioStart = AttributeFloat(rules, "product_bad_ratio_start");
    mBadRatioFinish = AttributeFloat(rules, "product_bad_ratio_finish");
    mBonusTime = AttributeFloat(rules, "bonus_time");
    // Only the time left changes with bonuses. The total stays as the measure for the progress, so
    // the time left can exceed it.
    mTimeLeft = mTotalTime = AttributeFloat(rules, "time");
    if (rules)
        mg_dish::SetDishOfTheDayType(AttributeInt(rules, "need_object_type_game"));
}

// Runs before the slots, sprites and queue are made, so the code after it can divide by the total
// time and count on at least one product per run and per order.
void TVLStackerLevel::MendData()
{
    if (mTotalTime <= 0.0f)
    {
        // Play still counts down and ends at once; the bar and the progress divide by 1.
        Complain("\"time\" is not above 0: play ends at once");
        // With 0 left of 1 the progress is 1, so the finish values apply.
        mTimeLeft = 0.0f;
        mTotalTime = 1.0f;
    }
    if (mSameProductsRequired < 1)
    {
        Complain("\"same_products_required\" is 0: a run takes 1 product");
        // A length of 0 would pass the size check in CheckSameProductStride and make it read one
        // element past the end of the plate.
        mSameProductsRequired = 1;
    }
    if (mProductsPerOrder < 1)
    {
        Complain("\"diff_products_required\" is 0: an order takes 1 product");
        // CreateFallProductEffect takes a bad product for a bomb when its power is not below this
        // number, so with 0 every bad catch would explode.
        mProductsPerOrder = 1;
    }
    // Nothing is changed here, since Catch itself uses a strength of 1 when the faster finish
    // speed is not above 0.
    if (std::max(mGoodSpeedFinish, mBadSpeedFinish) <= 0.0f)
        Complain("both finish speeds are 0: every catch recoils at full strength");
}

// Splits the x range into equal columns that share one range of start heights. A channel keeps its
// countdown in the slot of its own number, but its products may start in any slot ChannelSlot
// picks for it.
void TVLStackerLevel::InitSlots(const TiXmlElement* common)
{
    unsigned count = AttributeUnsigned(common, "product_slot_count");
    if (count < kMinSlots)
    {
        Complain(str::getFormatted("\"product_slot_count\" %u is below 2: 2 slots", count));
        count = kMinSlots;
    }
    const TVec2 xRange = AttributePair(common, "product_x_range");
    const TVec2 yRange = AttributePair(common, "product_start_y_range");
    mSlots.assign(count, TSlot());
    for (unsigned i = 0; i < count; ++i)
    {
        TSlot& slot = mSlots[i];
        // With a range of 100 to 900 and 4 slots, slot 1 runs from 300 to 500. Each column ends
        // where the next begins.
        slot.xMin = xRange.x + (xRange.y - xRange.x) * float(i) / float(count);
        slot.xMax = xRange.x + (xRange.y - xRange.x) * float(i + 1) / float(count);
        slot.yMin = yRange.x;
        slot.yMax = yRange.y;
        // A random part of the longest start delay keeps the channels from starting in step.
        slot.timer = Unit() * mDelayStart.y;
    }
    mSlots[mRandom.Rand32() % count].timer = 0.0f;
}

void TVLStackerLevel::CreateSceneSprites()
{
    mBackground = SceneSprite(kBackgroundLayer, "minigame_stacker/{world}/background", TVec2(512.0f, 384.0f));
    mBar = SceneSprite(kInterfaceLayer, "minigame_stacker/{world}/interface/bar", mBarPosition);
    mCeiling = SceneSprite(kInterfaceLayer, "minigame_stacker/{world}/interface/ceiling", mCeilingPosition);

    mKetta = TAnimatedSprite::Create(kKettaLayer);
    fx::RunOnGameClock(*mKetta);
    mKetta->SetTexture(fx::Texture("minigame_stacker/ketta"));
    mCloud = SceneSprite(kKettaChildLayer, "minigame_stacker/thought_cloud", mCloudOffset);
    mKetta->AddChild(mCloud, false);
    mCloudText = TTextSprite::Create(kCloudTextBox, kCloudTextBox, kHAlignCenter, kCloudFont, kCloudLineHeight,
                                     TColor(0.0f, 0.0f, 0.0f, 1.0f), kCloudTextLayer);
    fx::SetTranslation(*mCloudText, mCloudTextOffset);
    mKetta->AddChild(mCloudText, false);
    mTray = SceneSprite(kKettaChildLayer, "minigame_stacker/tray", mTrayOffset);
    mKetta->AddChild(mTray, false);
    mHighlight = TSprite::Create(kHighlightLayer, fx::Texture("minigame_stacker/product_highlight"));
    mHighlight->SetVisible(false);

    // The bar is given the same two keys from which CreateTimeBonusEffect reads the point a heart
    // flies to.
    mTimeBar = std::make_unique<TVLMgTimeBar>(
        "minigame_stacker/timer_back", "minigame_stacker/timer", kTimerBackLayer, kTimerFillLayer,
        TVec2(stkeys::ReadFloat(stkeys::kTimerPosX), stkeys::ReadFloat(stkeys::kTimerPosY)), stkeys::kBonusEndX,
        stkeys::kBonusEndY);

    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TSpritePtr& sprite : {mBackground, mBar, mCeiling, TSpritePtr(mKetta), mHighlight})
            holder->AddChild(sprite);
    // The heroine's first place: the middle of her range, on her line (the tray's children move
    // with her). The level's catch polygon starts there too.
    mKettaPosition = TVec2((mKettaLeft + mKettaRight) * 0.5f + mCursorOffset, mKettaY);
    // With limits of 100 and 900 and a cursor offset of 20, she starts at x 520.
    fx::SetTranslation(*mKetta, mKettaPosition);
    UpdateTime();
}

// The lists hold pointers into the products document, which owns the elements, so it must stay
// loaded as long as the level uses them.
void TVLStackerLevel::LoadProductTypes()
{
    const TiXmlElement* root = RootOf(Document(kProductsFile));
    const TiXmlElement* good = ChildElement(root, "good");
    const TiXmlElement* bad = ChildElement(root, "bad");
    for (const TiXmlElement* element = good ? good->FirstChildElement() : nullptr; element;
         element = element->NextSiblingElement())
    {
        // Each index is the element's place in mGood. The bags shuffle and hand out indices, and
        // PopulateProductQueue looks the element up by them, so both lists must grow together.
        mGoodIndices.push_back(unsigned(mGood.size()));
        mGood.push_back(element);
    }
    for (const TiXmlElement* element = bad ? bad->FirstChildElement() : nullptr; element;
         element = element->NextSiblingElement())
    {
        mBadIndices.push_back(unsigned(mBad.size()));
        mBad.push_back(element);
    }
    if (mGood.empty())
        Complain(str::getFormatted("%s lists no good product: only bad ones fall", kProductsFile));
    if (mBad.empty())
        Complain(str::getFormatted("%s lists no bad product: only good ones fall", kProductsFile));
    // Both lists must be complete by now, because an empty one gives its share of the queue to the
    // other.
    PopulateProductQueue();
}

// With 60 seconds in total, 45 left gives 0.25, and 66 left after a bonus gives -0.1. The result
// is not clamped: speeds and delays then run beyond their start values, while BadCount limits its
// own result.
float TVLStackerLevel::GetProgress() const
{
    return 1.0f - mTimeLeft / mTotalTime;
}

bool TVLStackerLevel::Finished() const
{
    // The last set's flights land before the result panel opens.
    return mState == kDone && mTimeLeft <= 0.0f && stacker_fx::AllGone();
}

// Meets all three conditions of Finished at once: no time left, no live effect, and the done
// state.
void TVLStackerLevel::CheatContinue()
{
    mTimeLeft = 0.0f;
    stacker_fx::DestroyAll();
    mState = kDone;
}

// Without a tutorial the answer is kStStepCount, so callers can compare steps as plain numbers and
// need no null check.
unsigned TVLStackerLevel::TutorialStep() const
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    return tutorial ? tutorial->GetCurrentStep() : unsigned(kStStepCount);
}

const TSpritePtr& TVLStackerLevel::GetTimerFill() const
{
    return mTimeBar->GetFill();
}

const TSpritePtr& TVLStackerLevel::GetTimerBack() const
{
    return mTimeBar->GetBack();
}
