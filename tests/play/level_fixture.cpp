/*
 * Builds restaurant levels for tests from XML text or from elements of the game's packs, and gives
 * tests ways to fill, tap and search them. A level takes no arguments: the elements, world, time
 * and goals are first written to the user data, and the constructor then picks them up. The
 * elements are only borrowed, so their documents have to outlive the level. For the same reason
 * each Build drops the old level before it selects new data.
 */
#include "play/level_fixture.h"

#include "progress/userdata.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/scoresys.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace restaurant_test {

namespace {

// Text without a root element fails the test but does not stop it, and the document is still
// returned. The caller has to keep the document, because the elements belong to it.
std::unique_ptr<TiXmlDocument> Parse(const std::string& text)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text.c_str());
    EXPECT_NE(nullptr, document->FirstChildElement()) << text;
    return document;
}

} // namespace

// A walkable block of 70 columns by 21 rows, x 0 to 69 and y 10 to 30, which makes 1470 cells.
std::string LevelTest::OpenFloor()
{
    std::string grid = "<path>";
    for (int row = 10; row <= 30; ++row)
        for (int column = 0; column < 70; ++column)
            grid += "<c x=\"" + std::to_string(column) + "\" y=\"" + std::to_string(row) + "\"/>";
    return grid + "</path>";
}

void LevelTest::TearDown()
{
    KeepLoadedAssets();
    // The level goes before the score system, the reverse of the order in which BuildSelected
    // makes them.
    mLevel.reset();
    mGuestPictures.Clear(); // before the resource manager that made them
    TLRScoreSys::Delete();
    RestaurantTest::TearDown();
}

// Replacing the documents frees the elements selected before, so pointers taken from an earlier
// selection are dead after this call.
void LevelTest::Select(const std::string& levelXml, const std::string& pathXml)
{
    mLevelDocument = Parse(levelXml);
    mPathDocument = Parse(pathXml);
    SelectElements(mLevelDocument->FirstChildElement(), mPathDocument->FirstChildElement());
}

void LevelTest::SelectElements(TiXmlElement* level, TiXmlElement* path, int world, int levelInWorld)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mLevelElement = level;
    progress->mPathElement = path;
    progress->mWorld = world;
    progress->mLevelInWorld = levelInWorld;
    // Levels are numbered through all worlds, ten to each: level 4 of world 3 is 24.
    progress->Mode().mCurrLevel = unsigned(10 * (world - 1) + levelInWorld);
    progress->mLevelTime = progress->mLevelTimeLeft = kitchen::AttributeFloat(level, "level_time");
    progress->mLevelGoal = unsigned(kitchen::AttributeInt(level, "goal"));
    progress->mLevelExpert = unsigned(kitchen::AttributeInt(level, "expert"));
    // A level of another world than the fixture's reads that world's files, as the game does.
    if (GetShellLink().currentWorld != world)
        LoadWorld(world);
}

void LevelTest::LoadWorld(int world)
{
    // Set before queueing, so that {world} in the path stands for the new world.
    GetShellLink().currentWorld = world;
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->EnqueueDirectory("config/{world}", true);
    // Loading goes in slices until the queue is empty; the bound of 100 keeps a queue that never
    // empties from hanging the test.
    for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
        resources->LoadConfig();
}

// Gives null when the document or the named root is absent, so callers check the result. The
// element stays owned by the resource manager's document.
TiXmlElement* LevelTest::PackRoot(const std::string& path, const char* name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->LoadXml(str(path.c_str()));
    TiXmlDocument* document = resources->GetXml(str(path.c_str()));
    return document ? document->FirstChildElement(name) : nullptr;
}

TLRLevel& LevelTest::Build(const std::string& levelXml, const std::string& pathXml)
{
    // Destroyed before the new level is constructed, because a level's end clears the static
    // pointers that the next one sets.
    mLevel.reset();
    Select(levelXml, pathXml);
    return BuildSelected();
}

TLRLevel& LevelTest::Build(TiXmlElement* level, TiXmlElement* path, int world, int levelInWorld)
{
    mLevel.reset();
    SelectElements(level, path, world, levelInWorld);
    return BuildSelected();
}

TLRLevel& LevelTest::BuildSelected()
{
    // Made once and kept through all rebuilds within a test, until TearDown deletes it.
    if (!TLRScoreSys::GetInstance())
        TLRScoreSys::Create();
    mLevel = std::make_unique<TLRLevel>();
    return *mLevel;
}

TLRCustomer& LevelTest::SeatGuest(TLRCustomerPlace& seat, int state)
{
    auto* guest = new TLRCustomer();
    guest->SetCustomerType(1);
    guest->SetOrder(TLROrder(kProductPotato));
    guest->Init();
    // Holds the guest's pictures until TearDown, whatever becomes of the guest.
    mGuestPictures.Keep(guest->GetPictures());
    // The guest is seated in state 0 and gets the wanted state only once it has its seat.
    guest->SetState(0);
    seat.SetCustomer(guest);
    guest->SetState(state);
    return *guest;
}

TTapTarget* LevelTest::AddTarget(eObjectID kind, const TVec2& position, int layer)
{
    // A square of 40 by 40 around the target's position. The document ends with this call, so the
    // target has to take what it needs during Init.
    TiXmlDocument element;
    element.Parse(R"(<level1><bbox x1="-20" y1="-20" x2="20" y2="-20" x3="20" y3="20" x4="-20" y4="20"/></level1>)");
    auto* target = new TTapTarget(kind);
    target->Init(element.FirstChildElement(), element.FirstChildElement());
    target->SetPosition(position);
    target->SetLayer(layer);
    // The level owns what its list holds.
    const_cast<std::list<TLRObject*>&>(mLevel->GetObjects()).push_back(target);
    return target;
}

TPoint LevelTest::Inside(const TLRObject& object)
{
    // The touch polygon is relative to the object, so its centre is added to the position. For a
    // target from AddTarget the centre is 0, 0 and the result is the position itself, cut to whole
    // numbers.
    const TFRect box = object.GetTouchPolygon().GetBoundingBox();
    const TVec2 centre = object.GetPosition() + TVec2((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    return TPoint(int(centre.x), int(centre.y));
}

void LevelTest::Tap(const TPoint& point)
{
    Level().OnMouseMove(point);
    Level().OnMouseDown(point);
    Level().OnMouseUp(point);
}

// Gives the first match in list order, or null; the object belongs to the level and is gone after
// the next Build.
TLRObject* LevelTest::Find(eObjectID kind) const
{
    for (TLRObject* object : mLevel->GetObjects())
        if (object->IsObjectID(kind))
            return object;
    return nullptr;
}

int LevelTest::Count(eObjectID kind) const
{
    int count = 0;
    for (TLRObject* object : mLevel->GetObjects())
        count += object->IsObjectID(kind) ? 1 : 0;
    return count;
}

} // namespace restaurant_test
