// The ground of the restaurant level's tests: the log ride fixture with a level element and a
// walk grid of the test's own (a TiXml text each), selected as the current level of world 2.
//
//   TLRLevel& level = Build(R"(<level1 level_time="60" goal="100" expert="200"><places>
//                                <p x="20" y="12" type="2"/></places></level1>)");
//   level.Update(0.1f);
#pragma once

#include <memory>
#include <string>

#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/play/level.h"
#include "support/guest_kinds_kept.h"
#include "support/restaurant_fixture.h"

namespace restaurant_test {

// A world object of any kind with a square touch area, counting its updates.
class TTapTarget : public TLRObject
{
public:
    explicit TTapTarget(eObjectID kind) : mKind(kind) {}
    eObjectID GetObjectID() const override { return mKind; }
    bool IsObjectID(eObjectID id) const override { return id == mKind; }
    void Update(float seconds) override
    {
        ++mUpdates;
        mLastStep = seconds;
    }

    int mUpdates = 0;
    float mLastStep = -1.0f;

private:
    eObjectID mKind;
};

class LevelTest : public RestaurantTest
{
protected:
    // The walk grid of every test level: the rows 10 to 30 of the room, all walkable.
    static std::string OpenFloor();

    void TearDown() override;

    // Selects the element (with the grid, the open floor by default) as level 1 of world 2 and
    // builds the level; its time, goal and expert goal come from the element's attributes.
    TLRLevel& Build(const std::string& levelXml, const std::string& pathXml = OpenFloor());
    // Selects the element without building a level.
    void Select(const std::string& levelXml, const std::string& pathXml = OpenFloor());
    // Builds the level of an element the test holds (a level of the game's own pack, say) on
    // that walk grid, as that level of that world.
    TLRLevel& Build(VT51::TiXmlElement* level, VT51::TiXmlElement* path, int world = 2, int levelInWorld = 1);
    void DeleteLevel() { mLevel.reset(); }
    TLRLevel& Level() { return *mLevel; }
    // The player's progress, and its record of the current level (upgrades, dishes of the day,
    // the apprentice's points), which the level reads when it is built.
    static TUserData& Progress() { return *TUserData::GetInstance(); }
    static TLevelData& Record() { return Progress().mLevelData; }

    // A target of that kind, 40 pixels square around the position, on the layer, handed to the
    // level (which deletes it) at the end of its object list.
    TTapTarget* AddTarget(eObjectID kind, const VT51::TVec2& position, int layer);
    // An ordinary guest ordering potatoes at the seat (which owns it), in the state.
    TLRCustomer& SeatGuest(TLRCustomerPlace& seat, int state);
    // A point inside the object's touch area.
    static VT51::TPoint Inside(const TLRObject& object);
    // A tap at the point as the player makes it: the pointer moved there, pressed and let go.
    void Tap(const VT51::TPoint& point);
    // Makes the world the current one and loads its configuration folder, as the game does when
    // one of its levels opens (the fixture starts in the log ride). Building a level of another
    // world loads it by itself.
    static void LoadWorld(int world);

    // The folder of a world's level packs and walk grid in the game's pack.
    static std::string PackFolder(int world)
    {
        return world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
    }
    // The root element of a file of the game's pack, loaded as the game loads it; null when the
    // file or the root is missing.
    static VT51::TiXmlElement* PackRoot(const std::string& path, const char* name);

    // The first object of that kind in the object list, or null.
    TLRObject* Find(eObjectID kind) const;
    // How many objects of the list are of that kind (by IsObjectID).
    int Count(eObjectID kind) const;

private:
    static void SelectElements(VT51::TiXmlElement* level, VT51::TiXmlElement* path, int world = 2,
                               int levelInWorld = 1);
    TLRLevel& BuildSelected();

    std::unique_ptr<VT51::TiXmlDocument> mLevelDocument;
    std::unique_ptr<VT51::TiXmlDocument> mPathDocument;
    std::unique_ptr<TLRLevel> mLevel;
    // The picture tables of the guest kinds seated so far, kept for the test: a check that seats
    // and clears guest after guest reads each kind's pictures once, not whenever its last guest
    // goes.
    VT51::Testing::TGuestPicturesKept mGuestPictures;
};

} // namespace restaurant_test
