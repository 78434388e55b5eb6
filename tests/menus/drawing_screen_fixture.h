// The front-end screens' set-up: the menu environment with a drawing context, the game's asset
// folder, the settings with a profile folder, the scene utilities, a window manager with the
// game's window types, and a recorder of the play metrics' writes. Screens are laid out by
// Lua as their scripts do, and frames run as the program runs them: an update pass, then a draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gles/gl_state_cache.h"
#include "menu_environment.h"
#include "menus/credits.h"
#include "menus/options.h"
#include "menus/panelhelp.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/slider.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/progress_fixture.h"
#include "progress/statistics.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "shell/windowtypes.h"
#include "support/gl_test_context.h"

namespace menus_test {

// The drawing context and the renderer, made before the platform as the program makes them.
class TScreenDrawing
{
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    TScreenDrawing() : mGl(std::make_unique<VT51::test::GlTestContext>(kWidth, kHeight))
    {
        if (!mGl->Valid())
            return;
        VT51::TRenderer* renderer = VT51::TRenderer::GetInstance();
        renderer->SetOption("width", std::to_string(kWidth).c_str());
        renderer->SetOption("height", std::to_string(kHeight).c_str());
    }
    ~TScreenDrawing()
    {
        VT51::TRenderer::ShutDown();
        VT51::TGlStateCache::DeleteInstance();
    }

    std::unique_ptr<VT51::test::GlTestContext> mGl;
    // The game-state writes; outlives the platform, whose game state owns the recorder.
    std::vector<std::string> mWrites;
};

class DrawingScreenTest : protected TScreenDrawing, public MenuEnvironmentTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mGl->Valid()) << "no OpenGL ES 1.1 context on this machine";
        const std::string root = mResources.Root();
        VT51::TFile::SetUserDataDirs(VT51::str((root + "/user").c_str()), VT51::str((root + "/common").c_str()),
                                     VT51::str((root + "/desktop").c_str()));
        VT51::TFile::ScanFolderForResources(VT51::str(OX_TEST_SOURCE_DIR "/assets"), VT51::str("."));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "U2NyZWVuVGVzdA==");
        VT51::TGameState::RegisterHandler(new progress_test::TStateRecorder(&mWrites));
        VT51::TGameState::GetInstance();
        mAssets = std::make_unique<VT51::TAssetManager>();
        StartServices({TOptions::kClickSound});
        mWindows = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mWindows->SetScreen(mScreen);
        mScreen->SetWindowSize(kWidth, kHeight);
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        const TWindowType screens[] = {{TOptions::kTypeName, &TOptions::ClassId},
                                       {"Slider", &VT51::TSlider::ClassId},
                                       {TCredits::kTypeName, &TCredits::ClassId},
                                       {THelp4::kTypeName, &THelp4::ClassId}};
        RegisterWindowTypes(*mWindows, screens);
        TSettings::CreateSettings();
        TUtils::Create();
    }
    void TearDown() override
    {
        if (mWindows)
            mWindows->BeginShutdown();
        TUtils::Delete();
        TSettings::DeleteSettings();
        TStatistics::Delete();
        if (mWindows)
            mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        StopServices();
        mAssets.reset();
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
    }

    // Lays out the text on the screen and answers its window of that name as the class.
    template <class T>
    T* Make(const std::string& layout, const char* name)
    {
        mWindows->DoLuaString(mScreen, layout.c_str());
        VT51::TWindow* window = mScreen->GetChildWindow(name, -1);
        T* made = window ? window->GetCast<T>() : nullptr;
        EXPECT_NE(nullptr, made) << name;
        return made;
    }
    // One frame after the time moved on: the update pass (window tasks), then the drawing.
    void Frame(uint32_t ms = 16)
    {
        mTime.Advance(ms);
        mWindows->Update(float(ms) / 1000.0f);
        mWindows->DrawStack();
    }
    VT51::TWindow* Child(const char* name) { return mScreen->GetChildWindow(name, -1); }
    VT51::TPrefsDB& Prefs() { return *TSettings::GetInstance()->GetPrefsDB(); }
    // The game-state writes since the last call.
    std::vector<std::string> TakeWrites() { return std::exchange(mWrites, {}); }

    std::unique_ptr<VT51::TAssetManager> mAssets;
    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
};

} // namespace menus_test
