// Player profiles: the preferences database's users, selected through its "curuser".
#include <algorithm>

#include "ox/oxos.h"
#include "ox/prefsdb.h"
#include "progress/userdata.h"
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

} // namespace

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
    if (user < 0) return str();
    return mPrefsDB->GetStr("name", str(), user);
}

str TSettings::GetCurrentUserName() const
{
    return GetUserName(GetCurrentUser());
}

void TSettings::ChangeCurrentUserName(const str& name)
{
    mPrefsDB->SetStr("name", name, TPrefsDB::kCurrentUser, true);
}

bool TSettings::IsNameInUse(const str& name) const
{
    const int count = GetNumUsers();
    for (int user = 0; user < count; ++user)
        if (GetUserName(user).compare(name, str::eIgnoreCase) == 0) return true;
    return false;
}

void TSettings::SetProfileInt(const char* key, int value, int user)
{
    mPrefsDB->SetInt(key, value, user, true);
}

void TSettings::CreateNewUser(const str& name)
{
    const int user = GetNumUsers();
    mPrefsDB->SetStr("name", name, user, true);
    for (const TCopiedSetting& setting : kCopiedSettings)
        SetProfileInt(setting.key, GetProfileInt(setting.key, setting.defaultValue), user);
    SetCurrentUser(user);
    UpdateSoundMetric();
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
        if (TUserData* progress = TUserData::GetInstance()) progress->Load();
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
    mHiscores->ClearPlayerData(GetUserName(user));
    mPrefsDB->DeleteUser(unsigned(user));
    // With no profile left, "curuser" must not keep naming the deleted one: the next write for
    // the current profile would bring back a nameless profile.
    SetCurrentUser(GetNumUsers() == 0 ? -1 : std::max(user - 1, 0));
}
