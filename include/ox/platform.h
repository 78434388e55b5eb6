// The platform object's process-wide configuration: text keys to text values, filled from the
// settings file, the game's init hook, the command line and the engine itself, and readable on
// any thread (the map is guarded by a lock; GetConfig hands out a copy).
#pragma once

#include "ox/str.h"

namespace VT51 {

// Developer cheat code, encrypted with "encryptionkey"; it unlocks cheat mode on the one
// computer whose id it decrypts to.
inline constexpr const char* kCheatCode = "cheatcode";

class TPlatform
{
public:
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

private:
    // Sets "cheatmode" to "1" when "cheatcode" decrypts (keyed by "encryptionkey") to
    // "computerid", else to "0". Reads and writes the map directly (TConfig), without
    // re-running itself.
    static void CheckCheatMode();
};

} // namespace VT51
