// Selecting a level: the world and level within it, the working and previous records, the level
// pack's element, the walk grid and the level's time and goals; and the intro pictures.
#include "ox/oxos.h"
#include "progress/userdata.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using VT51::str;
using VT51::TiXmlDocument;
using VT51::TiXmlElement;

namespace {

constexpr unsigned kLevelsPerWorld = 10;
const char* const kIntroFile = "config/levels/version1/intro.xml";

// Worlds 1 to 3 keep their files in version1, worlds 4 and 5 in version2.
str LevelFolder(int world)
{
    return world <= 3 ? str("config/levels/version1/") : str("config/levels/version2/");
}

// Mode index 1 selects the expert pack, any other index the plain one: world 4 in mode 1 gives
// config/levels/version2/pack_expert4.xml.
str PackPath(int world, int modeIndex)
{
    return LevelFolder(world) + str::getFormatted(modeIndex == 1 ? "pack_expert%d.xml" : "pack%d.xml", unsigned(world));
}

str WalkGridPath(int world)
{
    return LevelFolder(world) + str::getFormatted("path%d.xml", unsigned(world));
}

// The document's first child element of that name, null when the file was not loaded.
TiXmlElement* LoadedRoot(const str& path, const char* rootName)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    return document ? document->FirstChildElement(rootName) : nullptr;
}

unsigned AttributeUint(const TiXmlElement* element, const char* name)
{
    return unsigned(str(element->Attribute(name)).to_int());
}

} // namespace

// Selects the level, then refreshes what depends on it: the world numbers first, since the pack
// lookup needs them, and the goals last, since they come from the element found. Level 0 or a
// level above 50 leaves mCurrLevel alone, but the refresh still runs for the level already
// current.
void TUserData::SetCurrLevelNum(unsigned level)
{
    mNewMedal = false;
    TModeInfo& mode = Mode();
    if (level >= 1 && level <= TModeInfo::kLevelCount)
        mode.mCurrLevel = level;
    else if (level > TModeInfo::kLevelCount)
        CheckForMedals();
    const unsigned current = mode.mCurrLevel;

    // Levels count from 1, so 1 is taken off before dividing: level 20 gives 19 / 10 + 1 = world
    // 2, level 21 gives world 3.
    mWorld = int((current - 1) / kLevelsPerWorld) + 1;
    // Runs from 1 to 10: level 23 in world 3 gives 23 - 30 + 10 = 3.
    mLevelInWorld = int(current) - int(kLevelsPerWorld) * mWorld + int(kLevelsPerWorld);
    GetShellLink().currentWorld = mWorld;
    // A world's first level takes its upgrades and counters from the defaults; the assignment
    // leaves the stored scores and dishes of the day alone. This must precede ResetWorkingRecord,
    // which copies the record.
    if (mLevelInWorld == 1)
        mode.mLevels[current] = mDefaultLevelData;

    ResetWorkingRecord(current);
    FindLevelElements(str::getFormatted("level%d", unsigned(mLevelInWorld)),
                      str::getFormatted("level%d", unsigned(mLevelInWorld - 1)));
    ReadLevelGoals();
}

// Builds the working record of a new try from the stored one. It reads record level - 1, so level
// must be at least 1; level 1 uses record 0.
void TUserData::ResetWorkingRecord(unsigned level)
{
    const TModeInfo& mode = Mode();
    const TLevelData& record = mode.mLevels[level];
    mPrevLevelData = mode.mLevels[level - 1];
    mLevelData = record;
    mLevelData.mLevelScore = 0;
    mLevelData.mCustomersLostOnQueue = 0;
    mLevelData.mCustomersLostOnTable = 0;
    mLevelData.mCustomersLostOnDriveThrough = 0;
    mLevelData.mCustomersServed = 0;
    mLevelData.mCustomersTotal = 0;
    mLevelData.mApprenticePointsCollected = 0;
    mLevelData.mBurnCount = 0;
    // The assignment above skips the high score and the dishes of the day, so they are copied by
    // hand; otherwise those of the level selected before would remain.
    mLevelData.mLevelHighScore = record.mLevelHighScore;
    mLevelData.mDishDay1Count = record.mDishDay1Count;
    mLevelData.mDishDay2Count = record.mDishDay2Count;
    mLevelData.mDishDay1Type = record.mDishDay1Type;
    mLevelData.mDishDay2Type = record.mDishDay2Type;
}

void TUserData::FindLevelElements(const str& name, const str& previousName)
{
    const str packPath = PackPath(mWorld, mModeIndex);
    TiXmlElement* levels = LoadedRoot(packPath, "levels");
    mLevelElement = levels ? levels->FirstChildElement(name) : nullptr;
    if (!levels)
        oxWriteDbg("Level pack " + packPath + " is not loaded or has no levels");
    else if (!mLevelElement)
        oxWriteDbg("Level pack " + packPath + " has no " + name);

    const str gridPath = WalkGridPath(mWorld);
    mPathElement = LoadedRoot(gridPath, "path");
    if (!mPathElement)
        oxWriteDbg("Walk grid " + gridPath + " is not loaded or has no path");

    // A world's first level has no predecessor in its own pack, so this is null rather than a
    // search for level0.
    mPrevLevelElement = mLevelInWorld == 1 || !levels ? nullptr : levels->FirstChildElement(previousName);
}

// Answers only for levels of the selected world; others give null. With mWorld 2, level 20 passes
// and becomes 19 % 10 + 1 = level10.
const TiXmlElement* TUserData::LevelElementOf(unsigned level) const
{
    if (level < 1 || level > TModeInfo::kLevelCount || int((level - 1) / kLevelsPerWorld) + 1 != mWorld)
        return nullptr;
    TiXmlElement* levels = LoadedRoot(PackPath(mWorld, mModeIndex), "levels");
    const unsigned inWorld = (level - 1) % kLevelsPerWorld + 1;
    return levels ? levels->FirstChildElement(str::getFormatted("level%d", inWorld)) : nullptr;
}

void TUserData::ReadLevelGoals()
{
    // Zeroed first, so a level without an element does not keep the previous level's time and
    // goals.
    mLevelTime = 0.0f;
    mLevelGoal = 0;
    mLevelMinGoal = 0;
    mLevelExpert = 0;
    if (mLevelElement)
    {
        mLevelTime = str(mLevelElement->Attribute("level_time")).to_float();
        mLevelGoal = AttributeUint(mLevelElement, "goal");
        mLevelMinGoal = AttributeUint(mLevelElement, "min_goal");
        mLevelExpert = AttributeUint(mLevelElement, "expert");
    }
    mLevelTimeLeft = mLevelTime;
}

// Returns 1 and fills the picture's offsets and path if the intro file names the current level. On
// 0 those fields keep their earlier values.
int TUserData::IsIntroPictureRequired()
{
    const TiXmlElement* pictures = LoadedRoot(kIntroFile, "pictures");
    const TiXmlElement* picture =
        pictures ? pictures->FirstChildElement(str::getFormatted("level%d", GetCurrLevelNum())) : nullptr;
    if (!picture)
        return 0;
    mIntroPictureOffX = str(picture->Attribute("off_x")).to_int();
    mIntroPictureOffY = str(picture->Attribute("off_y")).to_int();
    mIntroPictureName = str(picture->Attribute("path"));
    return 1;
}
