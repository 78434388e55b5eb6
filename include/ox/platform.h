// The platform object: the engine singleton the game and the engine reach through
// TPlatform::GetInstance. Its constructor performs the bulk of the engine's set-up (window
// script, random seeding, folders, resource scan, localisation, string tables, sound data
// sources) and its destructor tears the engine down in a fixed order. It offers time, random
// numbers, the main task list, clipboard, browser, cursor and display-mode operations.
//
// Its static part is the process-wide configuration: text keys to text values, filled from the
// settings file, the game's init hook, the command line and the engine itself, and readable on
// any thread (the map is guarded by a lock; GetConfig hands out a copy).
#pragma once

#include <cstdint>
#include <memory>

#include "ox/rect.h"
#include "ox/str.h"

namespace VT51 {

class TPlatformData;
class TTask;
class TTaskList;
class TTexture;
class TWindowManager;
class TAssetManager;
class TStringTable;

// Developer cheat code, encrypted with "encryptionkey"; it unlocks cheat mode on the one
// computer whose id it decrypts to.
inline constexpr const char* kCheatCode = "cheatcode";

class TPlatform
{
public:
    // A display mode. The reserved field is 0 in every mode the program builds.
    struct TDisplayMode
    {
        int32_t width = -1;
        int32_t height = -1;
        int32_t reserved = 0;
        bool fullscreen = true;
        bool letterbox = false;
    };
    static const TDisplayMode INVALID_DISPLAY_MODE; // {-1, -1, 0, true, false}

    // Names of configuration keys.
    static constexpr const char* kCheatMode = "cheatmode";
    static constexpr const char* kDownloadURL = "downloadurl";
    static constexpr const char* kComputerId = "computerid";
    static constexpr const char* kPrevora = "prevora";
    static constexpr const char* kPostMetrics = "postmetrics";
    static constexpr const char* kInstallKey = "installkey";
    static constexpr const char* kVirtualVRAM = "virtualvram";
    static constexpr const char* kGameName = "gamename";
    static constexpr const char* kGameVersion = "version";
    static constexpr const char* kEncryptionKey = "encryptionkey";
    static constexpr const char* kWindowTitle = "windowtitle";
    static constexpr const char* kHiscoreLocalOnly = "hiscorelocal";
    static constexpr const char* kHiscoreAnonymous = "hiscoreanon";
    static constexpr const char* kVerboseDebug = "verbosedebug";
    static constexpr const char* kOXGameHandle = "oxgamehandle";
    static constexpr const char* kOXGameModeName = "oxgamemodename";
    static constexpr const char* kOXGameMedalName = "oxgamemedalname";
    static constexpr const char* kKeepOGGUncompressed = "keepogguncompressed";
    static constexpr const char* kSoftwareTextureCulling = "softwaretextureculling";
    static constexpr const char* kCmdLineApp = "nowindow";
    static constexpr const char* kScriptJITDisable = "nojit";
    static constexpr const char* kLegacyTextureDrawFlipAroundImageCenter = "noflipcenter";
    static constexpr const char* kFixDrawSprite = "fixdrawsprite";

    // The value of a key, or the default when the key is absent (a present empty value is
    // returned as empty). Never inserts.
    static str GetConfig(const str& key, const str& defaultValue = str());
    // Stores the value, replacing any; "encryptionkey", "cheatcode" and "computerid" re-run
    // the cheat-mode check.
    static void SetConfig(const str& key, const str& value);
    // True when the value reads as a non-zero decimal integer (leading blanks, sign, digits).
    static bool IsEnabled(const str& key);
    // Start-up: loads an XML settings file (normally "::assets/settings.xml"); when it loads,
    // runs the cheat-mode check and sets one entry per child element of the root, in document
    // order (element name -> element text, empty without text). A missing or malformed file
    // sets nothing and answers false.
    static bool LoadConfigFile(const str& fileName);

    // Registers the built-in cursor image "__systemcursor__.png" as a memory file unless a file
    // of that name exists; the resource scan calls it first.
    static void RegisterFiles();

    // --- the platform object ---
    // Created on the first tick with the platform data, which it owns from then on.
    explicit TPlatform(TPlatformData* data);
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    // The instance; null before construction and from the middle of destruction on.
    static TPlatform* GetInstance() { return mPlatform; }
    TPlatformData* GetPlatformData() const { return mData; }

    uint32_t GetTime() const;
    void Sleep(uint32_t ms) const;
    uint32_t Rand();
    int RandRange(int low, int high);
    // In [0, 1).
    float RandFloat();
    void GenerateGUID(int32_t guid[4]) const;

    TTaskList* GetTaskList();
    void AdoptTask(TTask* task);
    void OrphanTask(TTask* task);

    // Another running start of the game holds the user data folder (this is the second start
    // on it): this program writes nothing there, and the game only tells the player so.
    bool IsUserDataInUse() const { return mUserDataInUse; }

    // Null when there is no platform data (or no such service yet).
    TWindowManager* GetWindowManager() const;
    TAssetManager* GetAssetManager() const;
    TStringTable* GetStringTable() const;

    bool GetDisplayReady() const { return true; }
    int32_t GetCursorMode() const;
    str StringFromClipboard() const;
    bool StringToClipboard(const str& text) const;
    void OpenBrowser(const str& address) const;
    // Asks the application to end: honoured at the next frame by an orderly shut-down, and the
    // program ends with this status.
    void Exit(int status);

    TDisplayMode GetDisplay() const;
    // Asks the display for the mode; when it accepts, reports the change and answers true.
    bool SetDisplay(const TDisplayMode& mode);
    bool SetLetterbox(bool letterbox);
    bool SetFullscreen(bool fullscreen);
    // A new display mode is in force: the loader reloads what finishes from now on, the screen
    // window and the renderer take the new size.
    void ReportDisplayChange(const TDisplayMode& mode);
    // Loads an unloaded texture at once, hands it to the platform data and keeps it as the
    // cursor texture.
    void SetCursor(const std::shared_ptr<TTexture>& texture, const TPoint& hotSpot);

private:
    // Sets "cheatmode" to "1" when "cheatcode" decrypts (keyed by "encryptionkey") to
    // "computerid", else to "0". Reads and writes the map directly (TConfig), without
    // re-running itself.
    static void CheckCheatMode();

    static TPlatform* mPlatform;
    TPlatformData* mData = nullptr;
    bool mUserDataInUse = false;
};

} // namespace VT51
