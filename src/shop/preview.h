// The shop's restaurant previews: the restaurant of the current world, a still picture behind the
// upgrade list: the room backdrop, the kitchen's sources, the cola machines, the holders the
// heater brought and the stations that are not sold, as the level the shop leads to begins
// (nextlevelrecord.h), its stoves, cook and phone as that level builds them, the trash bin, the
// drive-up window with its bell (or, early in the first world, its shutters) and that level's
// seats with their colours and numbers, all dimmed to half brightness. They are built from the
// restaurant's own world objects and the same files (and, for the kitchen parts a level builds
// from its record, the same code) as a level, and nothing in them moves.
//
//   std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);  // null for a world without one
//
// The picture reaches the screen through the overlay: every object puts its sprites there. The
// objects are deleted with the preview: the seats first (the last of the document first), then
// the room, then the kitchen in building order.
//
// The level parts (stoves or fryers, cook, phone, the heater's holders and tables, the ship's cook's
// places with their fresh boxes) are the things of the upgrade steps the preview
// stands (StandsLevelThingOf): with the list linked (TSHUpgradesList::ShowLevelThingsIn), a step
// under the pointer shows them as the level builds them with the step bought, its changes lit,
// and a purchase shows them as bought. They are rebuilt on the update after such a change only.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <list>
#include <memory>
#include <vector>

#include "ox/sprite.h"
#include "ox/str.h"
#include "progress/leveldata.h"
#include "shop/levelthinglooks.h"
#include "shop/partpictures.h"

class TLRObject;
class TPSGameObject;
class TPSCustomerPlace;
class TSHRoom01;

namespace shop_preview {

// The preview stands the level's own thing for the upgrade step in that world (a stove or fryer,
// the cook or her burners, the heater, the ship's fresh boxes): the step's room object then shows
// nothing at rest.
bool StandsLevelThingOf(int world, int id);

} // namespace shop_preview

class TSHLevel : public TSHLevelThingLooks
{
public:
    // The picture stands still: only a lit or rested step, or a purchase, since the last update
    // rebuilds the level parts.
    void Update(float seconds);
    void LightStep(int id, bool lit) override;
    void RecordRaised() override { mRecordRaised = true; }

    // The preview of the world: 1 pirate ship, 2 log ride, 3 haunted house, 4 submarine, 5 tree
    // tops, 6 gold mine; null for any other world.
    static std::unique_ptr<TSHLevel> Create(int world);

protected:
    // The level parts' resting build, from the record as the level the shop leads to begins
    // (subclass constructors call it).
    void BuildRestingLevelParts();

    // The level parts built anew for the record as the level begins
    // (shop_next_level::AsTheLevelBegins) by the level's own construction, dimmed, in the place of
    // the old ones among the preview's objects; answers how many sprites the new ones put in the
    // overlay (the last ones there).
    virtual size_t ReplaceLevelParts(const TLevelData& begins) = 0;

private:
    static constexpr size_t kSteps = 48;
    // The working record with the lit steps raised as their purchases raise it.
    TLevelData LitRecord() const;

    std::bitset<kSteps> mLit;
    std::bitset<kSteps> mShownLit;
    bool mRecordRaised = false;
    TSHPartPictures mPictures;
};

// The first world's preview, on the pirate-ship objects.
class TPSSHLevel : public TSHLevel
{
public:
    TPSSHLevel();
    ~TPSSHLevel() override;
    // The seats of the next level, then the dimming; the constructor runs it.
    void Init();

    const std::list<TPSGameObject*>& GetObjects() const { return mObjects; }
    const std::list<TPSCustomerPlace*>& GetTables() const { return mTables; }

private:
    // The fryers, the iron stoves, the cook and her places with their fresh boxes.
    size_t ReplaceLevelParts(const TLevelData& begins) override;

    std::list<TPSGameObject*> mObjects;
    std::list<TPSGameObject*>::iterator mFirstPart;
    size_t mPartCount = 0;
    TSHRoom01* mRoom = nullptr;
    std::list<TPSCustomerPlace*> mTables;
};

// One row of a kitchen preview: an object file of the world and the availability value that shows
// it from the least value on (none: always shown); its level child is "level" and that value, or
// "level1".
struct TSHKitchenRow
{
    enum eKind
    {
        kSource,
        kTrashbin,
        kHolder,
        kCola,
    };
    eKind kind;
    const char* file;
    int TLevelData::*availability; // null: always
    bool levelByValue;
    int least = 1;
};

// The preview of worlds 2 to 6, one design on the restaurant world objects; each world gives its
// room and its own kitchen rows.
class TSHKitchenPreview : public TSHLevel
{
public:
    ~TSHKitchenPreview() override;
    // The seats of the next level, then the dimming; the constructor runs it.
    void Init();

    const std::list<TLRObject*>& GetObjects() const { return mObjects; }

protected:
    // logRideRoom: the room of worlds 2 and 6, else that of worlds 3 to 5.
    TSHKitchenPreview(bool logRideRoom, const TSHKitchenRow* rows, int count);

private:
    void AddKitchenObject(const TSHKitchenRow& row);
    // The heater's holders and their tables as the record has them (the tables go to the overlay).
    void AddHolders(const TLevelData& record, std::list<TLRObject*>& parts);
    // The phone, the stoves and the cook.
    size_t ReplaceLevelParts(const TLevelData& begins) override;
    // The cola machines the level stands (ColaMachines); the cola's looks show only the steps.
    void AddColaMachines();
    // The object of the kind from the world's file and its child "level<levelNumber>"; left out,
    // with a debug line, without them.
    void AddObject(TSHKitchenRow::eKind kind, const VT51::str& file, int levelNumber);
    TLRObject* NewObject(TSHKitchenRow::eKind kind, const VT51::str& file, int levelNumber);

    TLevelData mRecord; // the kitchen's: the next level's as it begins
    std::list<TLRObject*> mObjects;
    std::list<TLRObject*>::iterator mFirstPart;
    size_t mPartCount = 0;
    std::array<VT51::TSpritePtr, 2> mHolderTables;
    TLRObject* mRoom = nullptr;
};

class TLRSHLevel : public TSHKitchenPreview
{
public:
    TLRSHLevel();
};

class THHSHLevel : public TSHKitchenPreview
{
public:
    THHSHLevel();
};

class TSUBSHLevel : public TSHKitchenPreview
{
public:
    TSUBSHLevel();
};

class TTTSHLevel : public TSHKitchenPreview
{
public:
    TTTSHLevel();
};

class TGMSHLevel : public TSHKitchenPreview
{
public:
    TGMSHLevel();
};
