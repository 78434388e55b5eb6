// TStartScreen: the screen the game starts on, registered as "MainMenu" and laid out by
// scripts/mainmenu.lua, until the real main menu takes its place. It carries the menu's start-up
// duties: it opens the start loader while the configuration load is pending, creates the audio
// manager once the configuration is loaded, re-applies the current profile once (making a
// profile "player" when there is none), advances the scene utilities' clocks every frame and
// publishes "CreateScenes", which the start loader calls when loading is done. It shows the
// current level and the level buttons of its layout (children "current_level" and "levels").
#pragma once

#include "ox/window.h"

class TStartScreen : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TStartScreen, VT51::TWindow)

    static constexpr const char* kTypeName = "MainMenu";
    static constexpr const char* kDefaultProfile = "player";

    TStartScreen();
    ~TStartScreen() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;

    // Shows the level buttons and the current level.
    void CreateScenes();

private:
    void ApplyProfile();
    void ShowCurrentLevel();
    void ShowLevels(bool visible);

    bool mLoaderOpened = false;
    bool mUserApplied = false;
    bool mScenesPending = true;
};
