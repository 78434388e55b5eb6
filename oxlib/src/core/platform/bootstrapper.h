// The record of the services the application assembles on its first tick and takes down at
// termination. The platform object deletes the others when it is destroyed; the record only
// remembers them.
#pragma once

namespace VT51 {

class TWindowManager;
class TAssetManager;
class TStringTable;
class TPlatformData;
class TPlatform;
class TSoundManager;

class TBootstrapper
{
public:
    // Window manager, asset manager, string table, platform data, platform object, game-state
    // folders, analytics, sound manager, renderer, in that order.
    void AssembleServices();
    // Window-manager shut-down, game state, platform object (which deletes the rest), display.
    void DestroyServices();

    TWindowManager* mWindowManager = nullptr;
    TAssetManager* mAssetManager = nullptr;
    TStringTable* mStringTable = nullptr;
    TPlatformData* mPlatformData = nullptr;
    TPlatform* mPlatform = nullptr;
    TSoundManager* mSoundManager = nullptr;
};

} // namespace VT51
