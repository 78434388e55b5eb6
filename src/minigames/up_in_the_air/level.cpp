// The up-in-the-air level's life: building it from its recipes and level files, the checks that
// its data can be played, ending play early, and the effect pools it runs.
#include "minigames/up_in_the_air/level.h"

#include "minigames/framework/dishoftheday.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "toolkit/storage.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxfallimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/object.h"
#include "ox/oxos.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/fxsupport.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

const char* const kDefaultLevelFile = "config/minigame_up_in_the_air/level_default.xml";
const char* const kRecipesFile = "config/minigame_up_in_the_air/recipes_{world}.xml";
const char* const kEmptyProduct = "empty";
constexpr int kTimeBarLayer = 10;

// Null when the resource manager, the document or its "minigame" element is absent; callers take
// null as the sign to try the default file.
const TiXmlElement* MinigameElement(const str& path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    return document ? document->FirstChildElement("minigame") : nullptr;
}

// Without user data there is no world or level number to build a name from, so the default level
// is played.
str CurrentLevelFile()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? TVLUaLevel::LevelFilePath(progress->mWorld, progress->mLevelInWorld) : str(kDefaultLevelFile);
}

// The attribute values of the element, in document order, as x, y pairs; an odd last value is
// dropped.
std::vector<TVec2> PointPairs(const TiXmlElement* element)
{
    return ReadOutlineAttributes(element).points;
}

// Every pool the level runs, in the order of its frame.
using TLevelPools = TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLMgFxStars, TVLMgFxBonus, TVLUaFxCollectImage,
                                  TVLUaFxFlyImage, TVLUaFxFallImage>;

// Destroys every member of every pool the level runs, also the stars: an effect left over would
// resume in the next play (an old heart taking its seconds off the new time bar, an old flight
// filling the new ticket).
void DestroyEffects()
{
    // The flights go first: their destructors stop their stars, which go last.
    TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLMgFxBonus, TVLUaFxCollectImage, TVLUaFxFlyImage,
                  TVLUaFxFallImage, TVLMgFxStars>::DestroyAll();
    // Must follow DestroyAll: the destructor of a collect flight that has already landed may still
    // queue its product number, and that number would reach the next level's ticket.
    TVLUaFxCollectImage::ClearLanded();
}

} // namespace

// The order matters. The shared keys are reset before InitLevelData publishes new values, the time
// warning must exist because InitLevelData may call EndPlay, which stops it, and the recipes must
// be loaded before the level's dish is looked up among them.
TVLUaLevel::TVLUaLevel()
{
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetInt(uakeys::kPointsForSub, 0);
        data->SetInt(uakeys::kCurrSubs, 0);
        data->SetInt(uakeys::kRunSubsEffect, 0);
        data->SetInt(uakeys::kRunSubsFall, 0);
        // The keys persist in the profile: a bonus or a product of an earlier play must not
        // reach this one.
        data->SetFloat(uakeys::kCurrTimeBonus, 0.0f);
        data->SetInt(uakeys::kComboBonus, 0);
        data->SetInt(uakeys::kCollectedProduct, 0);
    }
    TVLUaFxCollectImage::ClearLanded();
    mTimeWarning = std::make_unique<TVLMgTimerWarning>("audio/sfx/minigame_up_in_the_air/timer_warning");
    LoadRecipes();
    InitLevelData();
}

TVLUaLevel::~TVLUaLevel()
{
    // The level owns the objects it created in InitLevelData, and nothing else here frees them.
    for (TVLUaObject* object : mObjects)
        delete object;
    mObjects.clear();
    DestroyEffects();
}

// Levels count from 1 but the file names count from 00: world 2, level 3 gives "level202.xml".
str TVLUaLevel::LevelFilePath(int world, int levelInWorld)
{
    return str::getFormatted("config/minigame_up_in_the_air/level%d%02d.xml", world, levelInWorld - 1);
}

// A level file that cannot be read, or that has no "minigame" element, falls back to the default
// file; null means that the default failed too.
const TiXmlElement* TVLUaLevel::LevelElement()
{
    const TiXmlElement* rules = MinigameElement(CurrentLevelFile());
    return rules ? rules : MinigameElement(kDefaultLevelFile);
}

void TVLUaLevel::LoadRecipes()
{
    // Number 0 is taken by "empty", so a zero in a recipe slot means that no product is wanted
    // there.
    mProductTags.registerTag(0, kEmptyProduct);
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(kRecipesFile) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    if (!root)
    {
        oxWriteDbg(str::getFormatted("Up in the air: no recipes file \"%s\" for this world", kRecipesFile));
        return;
    }
    // Products are numbered from 1 in document order, so mProductCount is both their count and the
    // highest number. Reordering the elements changes the numbers but not the recipes, which refer
    // to products by name.
    if (const TiXmlElement* products = xmlattr::ChildElement(root, "products"))
        for (const TiXmlElement* product = products->FirstChildElement(); product;
             product = product->NextSiblingElement())
            mProductTags.registerTag(++mProductCount, str(product->Value()));

    const TiXmlElement* recipes = xmlattr::ChildElement(root, "recipes");
    for (const TiXmlElement* recipe = recipes ? recipes->FirstChildElement() : nullptr; recipe;
         recipe = recipe->NextSiblingElement())
    {
        // The slots start at 0, so a recipe with fewer products than slots leaves the rest empty.
        // The attributes count from 1: slot 0 reads "product1".
        std::array<int, kSlots> numbers{};
        for (int slot = 0; slot < kSlots; ++slot)
        {
            const str name = xmlattr::AttributeText(recipe, str::getFormatted("product%d", slot + 1).get_utf8());
            if (name.empty())
                continue;
            if (!mProductTags.hasName(name))
            {
                // An unknown product can never be thrown up: the slot stays empty.
                oxWriteDbg(str::getFormatted("Up in the air: the recipe \"%s\" names the product \"%s\", which "
                                             "\"products\" does not list; the slot stays empty",
                                             xmlattr::AttributeText(recipe, "dish"), name));
                continue;
            }
            numbers[size_t(slot)] = mProductTags.parse(name);
        }
        // Two recipes for the same dish do not add up: the later one in the file replaces the
        // earlier.
        mRecipes[xmlattr::AttributeText(recipe, "dish")] = numbers;
    }
}

// Turns the level file into play data, publishes the ticket for the status panel and builds the
// objects and the time bar. The timer position must already be in the data container when this
// runs, since the bar reads it once here and would otherwise stand at (0, 0).
void TVLUaLevel::InitLevelData()
{
    TDataContainer* data = TDataContainer::GetInstance();
    // The path is switched together with the rules, so that the messages below name the file that
    // was really used.
    str path = CurrentLevelFile();
    const TiXmlElement* rules = MinigameElement(path);
    if (!rules)
    {
        path = kDefaultLevelFile;
        rules = MinigameElement(path);
    }
    mHasLevelFile = rules != nullptr;

    using namespace xmlattr;
    mLevelTime = mTimeLeft = AttributeFloat(rules, "level_time");
    // With neither file readable the type set earlier stays in force.
    if (rules)
        mg_dish::SetDishOfTheDayType(AttributeInt(rules, "need_object_type_game"));
    // Quantity and show time are kept as a start and a signed difference. A quantity going from 2
    // to 5 is stored as 2 and 3; a show time falling from 4 to 1 is stored as 4 and -3.
    mQuantityStart = AttributeFloat(rules, "start_object_quantity");
    mQuantityRange = AttributeFloat(rules, "end_object_quantity") - mQuantityStart;
    mShowTimeStart = AttributeFloat(rules, "start_object_show_time");
    mShowTimeRange = AttributeFloat(rules, "end_object_show_time") - mShowTimeStart;
    mQuantity = mQuantityStart;
    mShowTime = mShowTimeStart;
    mComboTimeFactor = AttributeFloat(rules, "combo_timer_coef");
    mComboBonusFactor = AttributeFloat(rules, "combo_bonus_coef");
    const str dish = AttributeText(rules, "need_object_type");
    if (data)
    {
        data->SetStr(uakeys::kMsgStart, AttributeText(rules, "msg_start"));
        data->SetStr(uakeys::kMsgEnd, AttributeText(rules, "msg_end"));
        data->SetStr(uakeys::kMsgEndFail, AttributeText(rules, "msg_end_fail"));
    }

    const auto recipe = mRecipes.find(dish);
    if (recipe != mRecipes.end())
        mRecipe = recipe->second;
    // Counts filled slots, not different products: a recipe of 3, 3 and 5 needs three.
    mNeededCount = 0;
    for (int number : mRecipe)
        if (number != 0)
            ++mNeededCount;
    InitNeedProducts();
    if (data)
    {
        for (int slot = 0; slot < kSlots; ++slot)
        {
            data->SetInt(uakeys::kProductType[slot], mRecipe[size_t(slot)]);
            data->SetStr(uakeys::kProductName[slot], mProductTags.getTag(mRecipe[size_t(slot)]));
        }
        data->SetStr(uakeys::kDish, dish);
        // Raised last, after the slots and the dish are written, so a reader that sees the flag
        // finds a complete ticket.
        data->SetInt(uakeys::kLoadProducts, 1);
    }

    const std::vector<TVec2> starts = PointPairs(ChildElement(rules, "start_points"));
    const std::vector<TVec2> ends = PointPairs(ChildElement(rules, "end_points"));
    // Points are paired by index and the longer list is cut: five starts with four ends give four
    // objects.
    for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
    {
        TVLUaObject* object = new TVLUaObject();
        object->SetPoints(starts[i], ends[i]);
        mObjects.push_back(object);
    }

    // Placed by its top-left corner, like the other games' bars: a fill drawn centred through
    // its source rectangle would shrink from both ends rather than from the right, and the
    // layout's position (a few pixels from the top edge) is the bar's corner.
    mTimeBar = std::make_unique<TVLMgTimeBar>(
        "minigame_up_in_the_air/timer_back", "minigame_up_in_the_air/timer", kTimeBarLayer, kTimeBarLayer,
        TVec2(uakeys::ReadFloat(uakeys::kTimerPosX), uakeys::ReadFloat(uakeys::kTimerPosY)), uakeys::kBonusEndX,
        uakeys::kBonusEndY);
    UpdateTime();

    // Checked only after everything is built, so that even a level that cannot be played has its
    // objects and time bar for the calls that follow.
    const str reason = UnplayableReason();
    if (!reason.empty())
        EndPlay(str::getFormatted("%s: %s", path, reason));
    else if (!dish.empty() && recipe == mRecipes.end())
        oxWriteDbg(str::getFormatted("Up in the air: %s: no recipe for the dish \"%s\"", path, dish));
}

// Gives the first reason that applies, or an empty text when the level can be played. The missing
// file is tested first because it also leaves no object points, and a later test would then report
// a symptom instead of the cause.
str TVLUaLevel::UnplayableReason() const
{
    if (!mHasLevelFile)
        return "no \"minigame\" element in the level file or in level_default.xml: nothing to play";
    if (mObjects.empty())
        return "no object points (\"start_points\", \"end_points\")";
    if (mLevelTime <= 0.0f)
        return "\"level_time\" is not above 0";
    if (mProductCount < 1)
        return "the recipes file lists no products";
    if (mNeededCount == 0)
        return "the dish \"need_object_type\" has no recipe with products";
    return str();
}

// Leaves the level in kTimeUp, not kDone, so Finished does not hold yet.
void TVLUaLevel::EndPlay(const str& reason)
{
    oxWriteDbg(str::getFormatted("Up in the air: %s; play ends", reason));
    mTimeLeft = 0.0f;
    mTimeWarning->Stop();
    mState = kTimeUp;
}

// Refills the needed products from the recipe. Empty slots are skipped, so number 0 never counts
// as needed through this.
void TVLUaLevel::InitNeedProducts()
{
    mStillNeeded.clear();
    for (int number : mRecipe)
        if (number != 0)
            mStillNeeded.insert(number);
}

bool TVLUaLevel::IsNeeded(int number) const
{
    return mStillNeeded.count(number) != 0;
}

// Looks at the objects of the current wave: one that is needed and not yet collected makes the
// answer false. With no such object, or with nothing needed at all, it is true.
bool TVLUaLevel::NoNeededLeft() const
{
    for (const TVLUaObject* object : mObjects)
        if (object->GetState() != TVLUaObject::kCollected && IsNeeded(object->GetType()))
            return false;
    return true;
}

// The state and the spent time are not enough: a flight still under way may have a product to
// deliver, so the pools must be empty too.
bool TVLUaLevel::Finished() const
{
    return mState == kDone && mTimeLeft <= 0.0f && !TLevelPools::AnyAlive();
}

// Brings about all that Finished asks for in one call: no time left, no effects alive and the
// state kDone. A count of 0 keeps the completed sets as they are; another value replaces them.
void TVLUaLevel::CheatContinue(unsigned count)
{
    mTimeLeft = 0.0f;
    DestroyEffects();
    mState = kDone;
    if (count != 0)
        uakeys::WriteInt(uakeys::kCurrSubs, int(count));
}

void TVLUaLevel::UpdateEffects()
{
    TLevelPools::UpdateAll();
}

// The bar is made in InitLevelData, which the constructor runs for unplayable levels too, so it
// can be dereferenced without a check.
const TSpritePtr& TVLUaLevel::GetTimeBar() const
{
    return mTimeBar->GetFill();
}

const TSpritePtr& TVLUaLevel::GetTimeBarBack() const
{
    return mTimeBar->GetBack();
}
