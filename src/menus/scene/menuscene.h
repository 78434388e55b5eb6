// TMenuScene: a short animated composition behind the main menu, built from one scene file:
// pictures in a parent and child tree moved by curves, texts that fade in and out, sounds at
// given times, and four window holders that carry the menu's holder windows along.
//
//   TMenuScene scene("config/menu/main_scene.ini", menu);
//   every frame: if (scene.Update(dt)) scene.Stop();   // loops
//                scene.Draw();                         // inside a 2D pass
//
// [COMMON] "time" is the length (missing: 0, so the scene ends at its first advance); pictures,
// texts and sounds are numbered from 1 and read up to the first missing number. The file must
// be among the configuration files the resource manager has loaded; otherwise the scene is
// empty. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "menus/scene/picture.h"
#include "menus/scene/scenesound.h"
#include "menus/scene/scenetext.h"
#include "menus/scene/windowholder.h"
#include "ox/str.h"

namespace VT51 {
class TWindow;
}

class TMenuScene
{
public:
    // The holder windows are looked up in the whole subtree of the menu (which may be null).
    TMenuScene(const VT51::str& path, VT51::TWindow* menu);
    ~TMenuScene();
    TMenuScene(const TMenuScene&) = delete;
    TMenuScene& operator=(const TMenuScene&) = delete;

    // Advances by dt seconds; true once the scene's time has reached its length.
    bool Update(float dt);
    // Places every picture (and the windows the holders carry) at the present time.
    void UpdateTransforms() { mRoot->UpdateTransform(); }
    // Places every picture and draws everything by depth; the caller has opened a 2D pass.
    void Draw();
    // Rewinds every picture, text and sound and the scene's time to 0.
    void Stop();

    float GetTime() const { return mTime; }
    float GetDuration() const { return mDuration; }
    const std::vector<std::unique_ptr<TCPicture>>& GetPictures() const { return mPictures; }
    const std::vector<std::unique_ptr<TCText>>& GetTexts() const { return mTexts; }
    const std::vector<std::unique_ptr<TCSound>>& GetSounds() const { return mSounds; }
    const std::vector<TDeepObj*>& GetDrawOrder() const { return mDeepObjects; }

private:
    void ReadPictures(const TIni& ini);
    void ReadHolders(const TIni& ini, VT51::TWindow* menu);

    std::unique_ptr<TCPicture> mRoot;
    std::vector<TDeepObj*> mDeepObjects;
    std::vector<std::unique_ptr<TCPicture>> mPictures;
    std::vector<std::unique_ptr<TCText>> mTexts;
    std::vector<std::unique_ptr<TCSound>> mSounds;
    float mTime = 0.0f;
    float mDuration = 0.0f;
};
