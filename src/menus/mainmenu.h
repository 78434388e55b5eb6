// TMainMenu: the screen the game starts on and returns to ("MainMenu", laid out by
// scripts/mainmenu.lua). It greets the current profile, offers play, profile change, options,
// help, the strategy guide and other games through its buttons, and plays its backdrop: a start
// scene once, with the buttons disabled, then a main scene that loops.
//
// On the first menu after launch it opens the start loader, which loads the configuration and
// calls "CreateScenes()" when done; later menus create their scenes on their first frame. It
// also creates the audio manager once the configuration is loaded and re-applies the current
// profile once. With the configuration switch "cheatmode" on, letter keys are developer
// shortcuts (see OnKeyDown).
//
// Script functions, published while the menu lives: SetWelcomeName(), SetGameMode(mode),
// CreateScenes(), DeleteTextures(), SwapCheatMode(), OpenTellAFriend().
#pragma once

#include <memory>

#include "ox/str.h"
#include "ox/window.h"

class TMenuScene;

class TMainMenu : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TMainMenu, VT51::TWindow)

    static constexpr const char* kTypeName = "MainMenu";
    static constexpr const char* kStartScene = "config/menu/start_scene.ini";
    static constexpr const char* kMainScene = "config/menu/main_scene.ini";

    TMainMenu();
    ~TMainMenu() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    // Developer keys (upper-case letters), only with "cheatmode" on; always answers true.
    bool OnKeyDown(signed char key, unsigned modifiers) override;

    // ---- script functions ----
    // The welcome texts for the current profile; hides the profile windows without profiles.
    void SetWelcomeName();
    // 1 story, 2 expert: the first comic for a new player, else the restaurant chooser; 3 the
    // chooser in expert mode; anything else does nothing.
    void SetGameMode(int mode);
    // Disables the buttons, shows the holders and makes both scenes (deleting any held).
    void CreateScenes();
    void DeleteTextures();
    // Developer toggle between a fresh progress and one with worlds 1 to 3 open.
    void SwapCheatMode();
    // Hands a mail with the string table's subject and body to the browser.
    void OpenTellAFriend();

    // ---- groups of children ----
    void ShowAll() { SetHolderFlag(kVisible, true); }
    void HideAll() { SetHolderFlag(kVisible, false); }
    void EnableButtons() { SetButtonFlag(kEnabled, true); }
    void DisableButtons() { SetButtonFlag(kEnabled, false); }
    void SetCheatButtonEnabled(bool enabled);

    // The script text SetGameMode runs for the mode ("" for none).
    static VT51::str GameModeScript(int mode);
    // The mail OpenTellAFriend hands to the browser: the subject and the body (with the first
    // "TELL_A_FRIEND" replaced by the web address) percent-escaped, the body as HTML.
    static VT51::str TellAFriendAddress(const VT51::str& subject, VT51::str body, const VT51::str& webAddress);

    TMenuScene* GetStartScene() const { return mStartScene.get(); }
    TMenuScene* GetMainScene() const { return mMainScene.get(); }

private:
    void SetHolderFlag(uint32_t flag, bool on);
    void SetButtonFlag(uint32_t flag, bool on);
    void ShowChild(const char* name, bool visible);
    void OpenStartLoaderOnce();
    void ReapplyProfile();
    void StartMenuMusic();
    void AdvanceScenes();
    void RunWithMenu(const VT51::str& text);
    void OpenWorlds();

    bool mMenuMusicStarted = false;
    bool mUserApplied = false;
    bool mLoaderOpened = false;
    VT51::TWindow* mCheatButton = nullptr;
    bool mCheatSwapped = false;
    bool mScenesPending = true;
    std::unique_ptr<TMenuScene> mStartScene;
    std::unique_ptr<TMenuScene> mMainScene;
};
