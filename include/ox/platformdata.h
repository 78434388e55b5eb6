// TPlatformData: the device back end behind TPlatform. It owns the main task list, the random
// generator, the cursor texture, the font cache and the exit request; it knows the data
// folders, the version and the preferred localisation; and it is the one place where the
// engine calls the game's call-backs (gGameRoutines): start-up, frame update, frame draw,
// every event and shut-down.
// Every such call runs with the drawing view's context bound to the calling thread.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/fontdata.h"
#include "ox/random.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/task.h"
#include "ox/platform.h"

namespace VT51 {

class TWindowManager;
class TAssetManager;
class TStringTable;
class TTexture;
struct TEvent;
struct TGameRoutines;

class TPlatformData
{
public:
    TPlatformData(TWindowManager* windowManager, TAssetManager* assetManager, TStringTable* stringTable);
    ~TPlatformData();
    TPlatformData(const TPlatformData&) = delete;
    TPlatformData& operator=(const TPlatformData&) = delete;

    // The localisation overlay scan: "localization/<code>" over the base assets unless "en".
    void Init();
    static void ScanLocalizationOverlay();

    // Second tick: the game's init call-back with the command line; honours "nowindow".
    void HandleAppStartup();
    // One frame: sound step, freed atlas textures, the main task list, the update call-back,
    // then the display redraws (and so calls HandleFrameDraw).
    void HandleFrameUpdate(float seconds);
    void HandleFrameDraw();
    // The event call-back's answer.
    bool SendEvent(const TEvent& event);
    // Termination: the window script hears that closing was requested, then the game's
    // shutdown call-back runs.
    void HandleAppShutdown();
    // A configuration value changed ("windowtitle" goes to the display).
    void HandleSetConfig(const str& key, const str& value);

    // Requests an orderly end of the program with the status, honoured at the next frame.
    void Exit(int status);
    bool IsExitRequested() const { return mExitRequested; }
    int GetExitStatus() const { return mExitStatus; }

    static uint32_t GetMsSinceStart();
    uint32_t GetTime() const { return GetMsSinceStart(); }
    static void Sleep(uint32_t ms);

    str GetProductName() const;
    str GetVersion() const { return mVersion; }
    static str GetPreferredLocalization();
    // Fills the user, common and desktop folders for the configured game name.
    void GetUserCommonAndDesktopDirs();
    const str& GetUserDataDir() const { return mUserDataDir; }
    const str& GetCommonDataDir() const { return mCommonDataDir; }
    const str& GetDesktopDir() const { return mDesktopDir; }

    TPlatform::TDisplayMode GetDisplay() const;
    void SetCursor(const std::shared_ptr<TTexture>& texture, const TPoint& hotSpot);
    void SetCursorTexture(const std::shared_ptr<TTexture>& texture) { mCursorTexture = texture; }
    // The cursor picture last set (null before any); tests read back what the pointer shows.
    const std::shared_ptr<TTexture>& GetCursorTexture() const { return mCursorTexture; }
    int32_t GetCursorMode() const { return mCursorMode; }

    void OpenBrowser(const str& utf8Address);
    bool StringToClipboard(const str& text);
    str StringFromClipboard();

    void SetKeyboardText(const str& text);
    void HideKeyboard();
    void ExposeKeyboard();
    void StartActivityIndicator(int style, const TPoint& centre);
    void StopActivityIndicator();

    // The loader thread's own context, sharing objects with the drawing view's, current on a
    // hidden window of its own; false (with a debug line) when it cannot be made usable. They
    // keep their state per thread, so they need no platform data (the loader may end after it).
    static bool InitializeLoadThread();
    static void IdleLoadThread();
    static void FinalizeLoadThread();

    TRandom& GetRandom() { return mRandom; }
    TTaskList& GetTaskList() { return mTaskList; }
    TWindowManager* GetWindowManager() const { return mWindowManager; }
    void ClearWindowManager() { mWindowManager = nullptr; }
    TAssetManager* GetAssetManager() const { return mAssetManager; }
    TStringTable* GetStringTable() const { return mStringTable; }
    // The fonts text uses while the platform data lives (TFontData::GetCurrent).
    TFontData& GetFontData() { return mFontData; }

private:
    TAssetManager* mAssetManager;
    TStringTable* mStringTable;
    TWindowManager* mWindowManager;
    // The first owned member: members are destroyed in reverse order, so the fonts go last,
    // after the task list and the cursor texture.
    TFontData mFontData;
    TRandom mRandom;
    std::shared_ptr<TTexture> mCursorTexture;
    TGameRoutines* mRoutines;
    str mUserDataDir;
    str mCommonDataDir;
    str mDesktopDir;
    TTaskList mTaskList;
    int32_t mCursorMode = 0;
    bool mExitRequested = false;
    int mExitStatus = 0;
    str mVersion;
};

} // namespace VT51
