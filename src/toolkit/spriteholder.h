// TSpriteHolder: the game's overlay, a singleton list of free sprites (effects, markers,
// scenery cars, flying texts) that every scene draws over its own content. Before drawing it
// lets the registered graphics-sync objects bring their sprites up to date, then draws the
// sprites in layer order; sprites on one layer keep the order they were added in.
#pragma once

#include <vector>

#include "ox/drawspec.h"
#include "ox/sprite.h"

// Objects whose sprites must be brought up to date right before the overlay draws. Their
// constructors append them to the holder's graphics-sync list and their destructors remove them.
class TGraphSyncObject
{
public:
    virtual void GraphicsSync() = 0;

protected:
    ~TGraphSyncObject() = default;
};

class TSpriteHolder
{
public:
    static void Create();
    static TSpriteHolder* GetInstance() { return msSpriteHolder; }
    static void Delete();

    virtual ~TSpriteHolder() = default;

    // A sprite that inherits its blend mode gets alpha blending: the holder is nobody's child.
    void AddChild(const VT51::TSpritePtr& sprite);
    // Removes the first entry holding that sprite; a sprite not held changes nothing.
    void RemoveChild(const VT51::TSpritePtr& sprite);
    // Forgets every sprite and every graphics-sync object.
    void RemoveChildren();
    void Draw();

    // Layers changed after adding do not re-sort by themselves: their owners set this.
    void SetResort() { mResort = true; }
    const std::vector<VT51::TSpritePtr>& GetSprites() const { return mSprites; }

    static bool lessLayer(const VT51::TSpritePtr& a, const VT51::TSpritePtr& b);

    std::vector<TGraphSyncObject*> mGraphSync;

private:
    TSpriteHolder() = default;
    void SortByLayer();

    std::vector<VT51::TSpritePtr> mSprites;
    bool mResort = false;

    static TSpriteHolder* msSpriteHolder;
};
