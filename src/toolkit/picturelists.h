// TPictureLists: the game's pictures in texture atlases, loaded through the asset lists of
// "scripts/picturelists.lua" (one list per screen or world). Starting a list runs it: its atlases
// are made and built on the loader thread, and once built every picture of a list answers its
// own name (TTexture::Get, TAnimatedTexture::Get) with a part of an atlas page. A screen starts
// its lists before it makes its windows and never waits for them (a long wait would swallow its
// fade-in): a picture asked for before its atlas is built loads on its own, as before. The map
// starts the guests' and the current world's lists, so that the levels after it find them built.
// The lists of a world ("log_ride", "shop_log_ride", ...) are given up when a list of another
// world is used, so one world's pages are in memory at a time.
//
//   resources->GetPictures().Start("menu");     // the start loader's first frame
//   resources->GetPictures().Use("log_ride");   // a level of the log ride, pictures ready
#pragma once

#include <map>
#include <memory>

#include "ox/str.h"

namespace VT51 {
class TAssetLoader;
}

class TPictureLists
{
public:
    static constexpr const char* kListFile = "scripts/picturelists.lua";

    TPictureLists();
    ~TPictureLists();
    TPictureLists(const TPictureLists&) = delete;
    TPictureLists& operator=(const TPictureLists&) = delete;

    // Runs the list unless it runs already: its atlases start building on the loader thread. A
    // list of a world gives up the lists of the other worlds first. False when the list file or
    // the list is missing (with a debug line): the pictures then load on their own.
    bool Start(const VT51::str& list);
    // Starts the list and waits for its atlases to be built.
    bool Use(const VT51::str& list);
    // Drops the list's atlases (pictures still shown keep their pages alive).
    void Release(const VT51::str& list);

    bool IsStarted(const VT51::str& list) const { return mLists.count(list) != 0; }
    // Every atlas of the list built (or failed): its pictures are final.
    bool IsBuilt(const VT51::str& list) const;
    // Nothing of the list is building: built, or never started (its pictures load on their own).
    bool IsSettled(const VT51::str& list) const { return !IsStarted(list) || IsBuilt(list); }

    // The world folder a list belongs to ("log_ride" for "shop_log_ride"), empty for none.
    static VT51::str WorldOf(const VT51::str& list);

    // Publishes "StartPictures(list)" on the window script; "{world}" in the list name stands for
    // the current world's folder.
    static void PublishScriptFunctions();

private:
    std::map<VT51::str, std::unique_ptr<VT51::TAssetLoader>> mLists;
};
