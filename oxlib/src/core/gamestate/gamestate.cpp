/*
 * Keeps the game's state as string keys and values in one instance, created on first request, and
 * lets registered handlers take part in each access. A read passes the stored value through the
 * handlers in registration order. A write stores the value first, then offers it to the handlers
 * until one accepts it. The mute key also drives the master volume, but only when no handler has
 * accepted the write.
 */
#include "ox/gamestate.h"

#include <cstring>

#include "core/platform/subsystem_links.h"
#include "ox/platform.h"

namespace VT51 {

class TGameStateData
{
public:
    std::map<str, str> mValues;
    float mSavedMasterVolume = 0.0f; // the volume in force before the game was muted

    static TGameState* mGameState;
    // Registered handlers in order of registration; may be filled before the instance exists.
    static std::vector<TGameStateHandler*>& Handlers()
    {
        static std::vector<TGameStateHandler*> sHandlers;
        return sHandlers;
    }
};

TGameState* TGameStateData::mGameState = nullptr;

namespace {

bool IsCounterKey(const str& key)
{
    return std::strncmp(key.get_utf8(), "++", 2) == 0;
}

} // namespace

TGameState::TGameState() : mData(new TGameStateData) {}

// The registered handlers belong to the state: each is shut down, then deleted. The list is static
// and outlives the instance, so it is emptied to leave no dangling pointers for the next one.
TGameState::~TGameState()
{
    for (TGameStateHandler* handler : TGameStateData::Handlers())
    {
        handler->ShutdownHandler();
        delete handler;
    }
    TGameStateData::Handlers().clear();
    delete mData;
    if (TGameStateData::mGameState == this)
        TGameStateData::mGameState = nullptr;
}

TGameState* TGameState::GetInstance()
{
    // Without a platform no instance is made and null is returned, so callers check the result.
    if (!TGameStateData::mGameState && TPlatform::GetInstance())
    {
        TGameStateData::mGameState = new TGameState;
        // Scripts reach the state through functions of the window script in force now.
        oxStartup::PublishGameStateFunctions(TGameStateData::mGameState);
    }
    return TGameStateData::mGameState;
}

void TGameState::Delete()
{
    delete TGameStateData::mGameState;
    TGameStateData::mGameState = nullptr;
}

void TGameState::RegisterHandler(TGameStateHandler* handler)
{
    if (handler)
        TGameStateData::Handlers().push_back(handler);
}

str TGameState::GetState(const str& key)
{
    // Indexing the map inserts an empty entry when the key is absent, so a read can add a key.
    str value = mData->mValues[key];
    // Each handler receives the previous one's answer, so the last registered has the final say.
    for (TGameStateHandler* handler : TGameStateData::Handlers())
        value = handler->GetState(key.get_utf8(), value.get_utf8());
    return value;
}

void TGameState::SetState(const str& keyGiven, const str& valueGiven)
{
    str key = keyGiven;
    str value = valueGiven;
    if (IsCounterKey(key))
    {
        // The given value is ignored here: writing "++lives" while "lives" reads "4" stores "5"
        // under "lives". The old count is read through the handlers, not straight from the map.
        key = key.substr(2);
        value = str::getFormatted("%d", GetState(key).to_int() + 1);
    }

    // Must be read before the store below, which may overwrite this very key.
    const bool wasMuted = mData->mValues[kMute].to_int() != 0;
    mData->mValues[key] = value;

    // The first handler to return true ends the call; the value stays stored, but the volume code
    // below is not reached.
    for (TGameStateHandler* handler : TGameStateData::Handlers())
        if (handler->SetState(key.get_utf8(), value.get_utf8()))
            return;

    if (key != kMute)
        return;
    const bool mute = value.to_int() != 0;
    // Only a change of state touches the volume. Muting twice would otherwise save the zero volume
    // as the one to restore.
    if (mute && !wasMuted)
    {
        mData->mSavedMasterVolume = oxStartup::GetMasterVolume();
        oxStartup::SetMasterVolume(0.0f);
    }
    else if (!mute && wasMuted)
    {
        oxStartup::SetMasterVolume(mData->mSavedMasterVolume);
        mData->mSavedMasterVolume = 0.0f;
    }
}

void TGameState::SetState(const str& key, int value)
{
    SetState(key, str::getFormatted("%d", value));
}

bool TGameState::QueryJumpToMenu()
{
    for (TGameStateHandler* handler : TGameStateData::Handlers())
        if (handler->QueryJumpToMenu())
            return true;
    return false;
}

bool TGameState::QueryRestartMode()
{
    for (TGameStateHandler* handler : TGameStateData::Handlers())
        if (handler->QueryRestartMode())
            return true;
    return false;
}

bool TGameState::QueryMuteGame()
{
    for (TGameStateHandler* handler : TGameStateData::Handlers())
        if (handler->QueryMuteGame())
            return true;
    // When no handler claims the mute, the stored flag decides, as the handlers' GetState leaves
    // it.
    return GetState(kMute).to_int() != 0;
}

void SetState(const str& key, const str& value)
{
    if (TGameState* state = TGameState::GetInstance())
        state->SetState(key, value);
}

} // namespace VT51
