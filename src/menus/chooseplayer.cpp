#include "menus/chooseplayer.h"

#include "menus/lualiteral.h"
#include "ox/button.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"

using namespace VT51;

namespace {

// The list the script functions act on: the last one made, while it lives. The functions stay
// registered after it goes, answering 0, "" or false then instead of reaching a dead window.
TChoosePlayer* gCurrentList = nullptr;

void SetChoices()
{
    if (gCurrentList)
        gCurrentList->SetPlayerChoices();
}
int SelectedUser()
{
    return gCurrentList ? gCurrentList->GetCurrentSelectedUser() : 0;
}
str SelectedName()
{
    return gCurrentList ? gCurrentList->GetSelectedPlayerName() : str();
}
bool Changed()
{
    return gCurrentList && gCurrentList->UserChanged();
}
void UpdateStartIndex()
{
    if (gCurrentList)
        gCurrentList->UpdateStartSelectedIndex();
}

} // namespace

TChoosePlayer::TChoosePlayer()
{
    gCurrentList = this;
    lua_State* L = GetWindowScriptState();
    if (!L)
        return;
    PublishFunction(L, "SetPlayerChoices", &SetChoices);
    PublishFunction(L, "GetCurrentSelectedUser", &SelectedUser);
    PublishFunction(L, "GetSelectedPlayerName", &SelectedName);
    PublishFunction(L, "UserChanged", &Changed);
    PublishFunction(L, "UpdateStartSelectedIndex", &UpdateStartIndex);
}

TChoosePlayer::~TChoosePlayer()
{
    if (gCurrentList == this)
        gCurrentList = nullptr;
}

void TChoosePlayer::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    SetPlayerChoices();
    mStartIndex = ButtonOn();
}

str TChoosePlayer::PlayerChoicesScript()
{
    const TSettings* settings = TSettings::GetInstance();
    const int count = settings ? settings->GetNumUsers() : 0;
    str names = "{";
    for (int i = 0; i < kMaxShown && i < count; ++i)
        names += LuaStringLiteral(settings->GetUserName(i)) + ",";
    names += "}";
    return str::getFormatted("UpdatePlayerChoices( %d, %d, %s )", settings ? settings->GetCurrentUser() : -1, count,
                             names);
}

void TChoosePlayer::SetPlayerChoices()
{
    RunScriptCommand(PlayerChoicesScript());
}

int TChoosePlayer::ButtonOn()
{
    for (int i = 0; i < kMaxShown; ++i)
    {
        TWindow* child = GetChildWindow(str::getFormatted("button%d", i), -1);
        const TButton* button = child ? child->GetCast<TButton>() : nullptr;
        if (button && button->IsOn())
            return i;
    }
    return -1;
}

int TChoosePlayer::GetCurrentSelectedUser()
{
    const int on = ButtonOn();
    return on < 0 ? 0 : on;
}

str TChoosePlayer::GetSelectedPlayerName()
{
    const TSettings* settings = TSettings::GetInstance();
    return settings ? settings->GetUserName(GetCurrentSelectedUser()) : str();
}

bool TChoosePlayer::UserChanged()
{
    // Measured on the buttons themselves: with no profile current none is on at the start, and
    // choosing the first one is a change like any other.
    return mStartIndex != ButtonOn();
}

void TChoosePlayer::UpdateStartSelectedIndex()
{
    mStartIndex = ButtonOn();
}
