// Player profiles: the preferences database's users, selected through its "curuser".
#include <algorithm>
#include <string>

#include "ox/oxos.h"
#include "ox/prefsdb.h"
#include "progress/userdata.h"
#include "shell/profile_name.h"
#include "shell/settings.h"

using VT51::str;
using VT51::TOxHiscores;
using VT51::TPrefsDB;

namespace {

// Sound settings a new profile copies from the current one, with their defaults.
struct TCopiedSetting
{
    const char* key;
    int defaultValue;
};
constexpr TCopiedSetting kCopiedSettings[] = {{"soundlevel", 900}, {"musiclevel", 750}, {"soundoff", 0}};

// The name as profiles keep it, with a line when more than the white space around it had to go.
str KeptName(const str& name)
{
    const str kept = CleanProfileName(name);
    if (!kept.empty() && HoldsUnshowableCharacters(name))
        oxWriteDbg(str::getFormatted("Settings: the name \"%s\" held characters a name cannot show (control "
                                     "characters or damaged text); it is kept as \"%s\"",
                                     str(PrintableName(name).c_str()), kept));
    return kept;
}

} // namespace

void TSettings::NameProfilesWithoutAName()
{
    const int count = GetNumUsers();
    for (int user = 0; user < count; ++user)
    {
        const bool stored = mPrefsDB->GetBinary("name", nullptr, 0, user) >= 0;
        const std::string flaw = ProfileNameFlaw(GetUserName(user), stored);
        if (flaw.empty())
            continue;
        str name;
        for (int number = user + 1; name.empty() || IsNameInUse(name); ++number)
            name = str::getFormatted("Player %d", number);
        mPrefsDB->SetStr("name", name, user, true);
        oxWriteDbg(str::getFormatted("Settings: profile %d had no usable name (%s); it is named \"%s\" now, which "
                                     "the player can change",
                                     user, str(flaw.c_str()), name));
    }
}

int TSettings::GetNumUsers() const
{
    return mPrefsDB->GetNumUsers();
}

int TSettings::GetCurrentUser() const
{
    return mPrefsDB->GetCurrentUser();
}

str TSettings::GetUserName(int user) const
{
    // Negative numbers would address the global record or the current profile.
    if (user < 0)
        return str();
    return mPrefsDB->GetStr("name", str(), user);
}

str TSettings::GetCurrentUserName() const
{
    return GetUserName(GetCurrentUser());
}

void TSettings::ChangeCurrentUserName(const str& name)
{
    const str trimmed = KeptName(name);
    if (trimmed.empty())
    {
        oxWriteDbg(str::getFormatted("Settings: \"%s\" is no name; the profile keeps its own", name));
        return;
    }
    mPrefsDB->SetStr("name", trimmed, TPrefsDB::kCurrentUser, true);
}

bool TSettings::IsNameInUse(const str& name) const
{
    const str trimmed = CleanProfileName(name);
    const int count = GetNumUsers();
    for (int user = 0; user < count; ++user)
        if (GetUserName(user).compare(trimmed, str::kIgnoreCase) == 0)
            return true;
    return false;
}

bool TSettings::CreateNewUser(const str& name)
{
    const str trimmed = KeptName(name);
    if (trimmed.empty())
    {
        oxWriteDbg(str::getFormatted("Settings: \"%s\" is no name; no profile is made", name));
        return false;
    }
    // The name, the copied sound settings and the selection of the new profile are one commit
    // (the one SetCurrentUser makes): a profile is there whole, selected, or not at all.
    const int user = GetNumUsers();
    mPrefsDB->SetStr("name", trimmed, user, false);
    for (const TCopiedSetting& setting : kCopiedSettings)
        mPrefsDB->SetInt(setting.key, GetProfileInt(setting.key, setting.defaultValue), user, false);
    SetCurrentUser(user);
    UpdateSoundMetric();
    return true;
}

void TSettings::SetCurrentUser(int user)
{
    if (user < -1 || user >= GetNumUsers())
    {
        oxWriteDbg(str::getFormatted("Settings: no profile %d to select", user));
        return;
    }
    mPrefsDB->SetCurrentUser(user);
    if (user >= 0)
    {
        mHiscores->SetProperty(TOxHiscores::kPropertyPlayer, GetCurrentUserName());
        SetSoundForCurrentUser();
        if (TUserData* progress = TUserData::GetInstance())
            progress->Load();
    }
    UpdateShellLink();
    mPrefsDB->SavePrefs();
}

void TSettings::DeleteUser(int user)
{
    if (user < 0 || user >= GetNumUsers())
    {
        oxWriteDbg(str::getFormatted("Settings: no profile %d to delete", user));
        return;
    }
    const str name = GetUserName(user);
    // The removal and the new selection are one commit (the one SetCurrentUser makes). With no
    // profile left, "curuser" must not keep naming the deleted one: the next write for the
    // current profile would bring back a nameless profile.
    mPrefsDB->DeleteUser(unsigned(user), false);
    SetCurrentUser(GetNumUsers() == 0 ? -1 : std::max(user - 1, 0));
    // The leaderboard's records go once the profile is gone: a process ended in between leaves
    // records of a name no profile has, never a profile without its records.
    mHiscores->ClearPlayerData(name);
}
