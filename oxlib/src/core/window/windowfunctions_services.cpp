// The window script's Lua-visible services that are not about windows: hot-key texts, string
// lookup, sounds, asset lists, the platform's pass-throughs and the movie host.
#include <lua.hpp>

#include "core/script/windowscript_loaders.h"
#include "ox/handheld.h"
#include "ox/luabind.h"
#include "ox/platform.h"
#include "ox/sound.h"
#include "ox/stringtable.h"
#include "ox/windowscript.h"

namespace VT51 {

namespace {

// Shifts A to Z by 32, so 'Q' (81) becomes 'q' (113). Other code points come back unchanged, which
// means accented letters match only in the same case.
uint32_t AsciiLower(uint32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

} // namespace

// ---- texts ----

int TWindowScript::StripKeyFromLabel(lua_State* L)
{
    str label = oxLuaBind::ToStr(L, 1);
    str key;
    // Only the first ampersand counts: "&Play" gives "Play" and "@P", while a label without one
    // comes back whole with an empty key.
    const int ampersand = label.find(uint32_t('&'));
    if (ampersand >= 0)
    {
        label.erase(ampersand, 1);
        // After the erase, the ampersand's old index holds the character behind it. A character
        // above 127 yields no key, though its ampersand is gone from the label all the same.
        const uint32_t next = label[ampersand]; // the character that followed the ampersand
        if (next != 0 && next <= 127)
            key = str("@") + str(next);
    }
    oxLuaBind::PushStr(L, label);
    oxLuaBind::PushStr(L, key);
    return 2;
}

// Underlines the first character of the label that matches the hot key, ignoring ASCII case but
// keeping the label's own spelling. Only the last character of hotKey is used, so "@P" and "P" act
// alike: with "Stop" both give "Sto<u>p</u>".
str TWindowScript::TagHotKey(const str& hotKey, const str& label, const str& /*ignored*/)
{
    const int keyLength = hotKey.length_u();
    if (keyLength == 0)
        return label;
    const uint32_t wanted = AsciiLower(hotKey[keyLength - 1]);
    const int labelLength = label.length_u();
    for (int i = 0; i < labelLength; ++i)
    {
        if (AsciiLower(label[i]) != wanted)
            continue;
        return label.substr(0, i) + "<u>" + label.substr(i, 1) + "</u>" + label.substr(i + 1);
    }
    return label;
}

str TWindowScript::LookupString(const str& id, const str& p1, const str& p2, const str& p3, const str& p4,
                                const str& p5)
{
    // A leading '#' marks literal text: "#OK" returns "OK" without a table lookup, and p1 to p5
    // are ignored.
    if (id.length_u() > 0 && id[0] == '#')
        return id.substr(1);
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    if (!table)
        return str(TStringTable::kMissingText);
    return table->GetString(id, p1, p2, p3, p4, p5);
}

void TWindowScript::PlaySoundW(const str& name)
{
    if (TSoundPtr sound = TSound::Get(name, false))
        sound->Play(false, 0.0f);
}

// ---- asset lists ----

void TWindowScript::Load(const str& spec, const str& section)
{
    // Unload and GetLoader build the same key, so the three must change together.
    const str key = spec + ":" + section;
    TAssetLoader* loader = nullptr;
    const auto found = mLoaders.find(key);
    if (found != mLoaders.end())
    {
        // A repeated Load starts the same loader again and adds no second entry to mLoaderList.
        loader = found->second;
    }
    else
    {
        loader = oxScriptLoaders::Create();
        if (!loader)
            return;
        mLoaders[key] = loader;
        mLoaderList.push_back(loader);
    }
    oxScriptLoaders::LoadAndStart(loader, spec, section);
}

void TWindowScript::Unload(const str& spec, const str& section)
{
    const auto found = mLoaders.find(spec + ":" + section);
    if (found == mLoaders.end())
        return;
    // The pointer is saved because erasing invalidates the iterator. Both containers drop the
    // loader before it is deleted, so neither is left pointing at freed memory; after LoaderReset
    // the list simply has nothing to remove.
    TAssetLoader* loader = found->second;
    mLoaders.erase(found);
    std::erase(mLoaderList, loader);
    oxScriptLoaders::Delete(loader);
}

void TWindowScript::LoaderReset()
{
    // The loaders stay alive and reachable by their keys.
    mLoaderList.clear();
}

// The loader still belongs to the script, and the pointer is good only until Unload is called for
// the same pair.
TAssetLoader* TWindowScript::GetLoader(const str& spec, const str& section) const
{
    const auto found = mLoaders.find(spec + ":" + section);
    return found == mLoaders.end() ? nullptr : found->second;
}

// ---- platform pass-throughs ----

unsigned TWindowScript::RandRange(int low, int high)
{
    // Without a platform object the script's own generator mRandom answers, as in RandFloat.
    TPlatform* platform = TPlatform::GetInstance();
    return unsigned(platform ? platform->RandRange(low, high) : mRandom.RandRange(low, high));
}

float TWindowScript::RandFloat()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->RandFloat() : mRandom.RandFloat();
}

unsigned TWindowScript::GetTimer()
{
    // The same clock the script's waits are timed on.
    return TAnimTask::GetTime();
}

str TWindowScript::GetConfig(const str& key, const str& defaultValue)
{
    return TPlatform::GetConfig(key, defaultValue);
}

bool TWindowScript::IsEnabled(const str& key)
{
    return TPlatform::IsEnabled(key);
}

void TWindowScript::StringToClipboard(const str& text)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->StringToClipboard(text);
}

// ---- movies ----

bool TWindowScript::StartMovie(const str& name, bool translate, bool allowInput)
{
    // An empty name is refused before StopMovie, so a movie already running carries on.
    if (name.empty())
        return false;
    StopMovie();
    mMovie = std::make_unique<TFlashHost>(name);
    const bool started = mMovie->Start(false, translate, allowInput);
    // A host that failed to start is dropped, so mMovie stays null and the queries below answer
    // false. The previous movie has been stopped by then and does not come back.
    if (!started)
        mMovie.reset();
    return started;
}

bool TWindowScript::IsMoviePlaying()
{
    return mMovie && mMovie->IsPlaying();
}

bool TWindowScript::IsMovieReady()
{
    return mMovie && mMovie->IsReady();
}

void TWindowScript::StopMovie()
{
    if (!mMovie)
        return;
    mMovie->Stop();
    mMovie.reset();
}

str TWindowScript::GetMovieVariable(const str& name, const str& defaultValue)
{
    // IsMoviePlaying also covers the null check on mMovie.
    return IsMoviePlaying() ? mMovie->GetVariable(name, defaultValue) : defaultValue;
}

bool TWindowScript::SetMovieVariable(const str& name, const str& value)
{
    // A value set while no movie plays is discarded, not kept for the next one.
    if (!IsMoviePlaying())
        return false;
    mMovie->SetVariable(name, value);
    return true;
}

} // namespace VT51
