/*
 * Sends scores or medals to the leaderboard server from a window driven by script. The script
 * fetches its starting values through GetLuaSetupVars and calls SubmitToServer, which hands the
 * data to the leaderboard client and starts the animation task. OnTaskAnimate then polls the
 * request until it succeeds, which closes the dialog, or fails, which shows the message. OnMessage
 * meanwhile keeps the submit button in step with the edit fields.
 */
#include "menus/submit.h"

#include "menus/hiscore_widgets.h"
#include "menus/lualiteral.h"
#include "ox/button.h"
#include "ox/hiscores.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/textedit.h"
#include "ox/windowmanager.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"

using namespace VT51;
using hiscore_widgets::ShowChild;

namespace {

constexpr const char* kSetupFunction = "GetLuaServerSubmitSetupVars";
constexpr const char* kSubmitFunction = "SubmitToServer";
// The settings file's replacement of the leaderboard client's built-in failure message.
constexpr const char* kDefaultErrorKey = "hiscoredefaulterror";

TOxHiscores* Hiscores()
{
    const TSettings* settings = TSettings::GetInstance();
    return settings ? settings->GetHiscores() : nullptr;
}

// Gives -1 without settings, so callers test for 0 or more before they use it as a user number.
int CurrentUser()
{
    const TSettings* settings = TSettings::GetInstance();
    return settings ? settings->GetCurrentUser() : -1;
}

TPrefsDB* SettingsPrefs()
{
    const TSettings* settings = TSettings::GetInstance();
    return settings ? settings->GetPrefsDB() : nullptr;
}

str EditText(TWindow& window, const char* name)
{
    TWindow* child = window.GetChildWindow(name, -1);
    TTextEdit* edit = child ? child->GetCast<TTextEdit>() : nullptr;
    // A missing child, or one that is no text edit, reads as empty text.
    return edit ? edit->GetText() : str();
}

} // namespace

void TServerSubmit::Register()
{
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->AddWindowType(kTypeName, ClassId());
    PublishScriptFunctions();
}

void TServerSubmit::PublishScriptFunctions()
{
    // The function is published without an object, so a script can call it before any submit
    // window exists.
    if (lua_State* L = GetWindowScriptState())
        PublishFunction(L, kSetupFunction, &TServerSubmit::GetLuaSetupVars);
}

TServerSubmit::TServerSubmit() : mHiscores(Hiscores())
{
    // The published method is bound to this object, so the destructor has to withdraw it before
    // the object goes.
    if (lua_State* L = GetWindowScriptState())
        PublishMethod(L, kSubmitFunction, this, &TServerSubmit::SubmitToServer);
}

TServerSubmit::~TServerSubmit()
{
    WithdrawMethod(GetWindowScriptState(), kSubmitFunction, this);
}

// Returns Lua source that sets the dialog's global variables when the script runs it. The texts
// pass through LuaStringLiteral, so a quote in a name does not end the literal early.
str TServerSubmit::GetLuaSetupVars(bool medalsMode)
{
    str anonName;
    if (TPrefsDB* prefs = SettingsPrefs(); prefs && CurrentUser() >= 0)
        anonName = prefs->GetStr(kAnonNameKey, str(), CurrentUser());
    str text = "gNameEdit=" + LuaStringLiteral(anonName) + "; ";
    TOxHiscores* hiscores = Hiscores();
    str account;
    str password;
    if (hiscores && hiscores->GetRememberedUserInfo(&account, &password))
        text += "gAccountEdit=" + LuaStringLiteral(account) + "; gPassEdit=" + LuaStringLiteral(password) +
                "; gRemember=true; ";
    else
        text += "gAccountEdit=''; gPassEdit=''; gRemember=false; ";
    // Medals mode needs no score, so gEligibleScore is left unset here.
    if (medalsMode)
        return text + "gMedalsMode=true;";
    int score = 0;
    // Without a client or a local best score, the script gets gEligibleScore=0.
    if (!hiscores || !hiscores->GetUserBestScore(TOxHiscores::kUserScoreLocal, &score, nullptr, nullptr))
        score = 0;
    return text + str::getFormatted("gMedalsMode=false;gEligibleScore=%d", score);
}

void TServerSubmit::SubmitToServer(str name, str account, str password, bool remember, bool medalsOnly)
{
    const TOxHiscores::ESubmitMode mode = medalsOnly ? TOxHiscores::kSubmitMedals : TOxHiscores::kSubmitAll;
    bool sent = false;
    // An empty account means an anonymous submission: the name is stored for the current user, to
    // be offered again by GetLuaSetupVars, and goes out with an empty password and nothing to
    // remember.
    if (account.empty())
    {
        if (TPrefsDB* prefs = SettingsPrefs(); prefs && CurrentUser() >= 0)
            prefs->SetStr(kAnonNameKey, name, CurrentUser(), true);
        sent = mHiscores && mHiscores->SubmitData(name, str(), false, mode);
    }
    else
    {
        sent = mHiscores && mHiscores->SubmitData(account, password, remember, mode);
    }
    // Comes before the outcome is handled, so that ShowFailure changes the child windows after the
    // script has switched them to busy.
    SwitchModes(true);
    if (!sent)
    {
        // Nothing went out: polling would report the client's previous request.
        str message;
        FillInDefaultErrorMessage(message, TPlatform::GetConfig(kDefaultErrorKey));
        ShowFailure(message);
        return;
    }
    // Reached only when a request went out; from here on OnTaskAnimate follows it.
    StartWindowAnimation(20, TAnimTask::kRepeatFromNow);
}

void TServerSubmit::SwitchModes(bool busy)
{
    RunScriptCommand(str::getFormatted("SwitchModes(%s)", str(busy ? "true" : "false")));
}

// Serves both a request that could not be sent and one that the server status reports as failed.
void TServerSubmit::ShowFailure(const str& message)
{
    hiscore_widgets::ShowText(*this, "submiterror", message);
    ShowChild(*this, "submitconnect", false);
    ShowChild(*this, "submiterrorok", true);
}

bool TServerSubmit::OnTaskAnimate()
{
    if (!mHiscores)
        return false;
    str message;
    bool qualified = false;
    // Status 1 means still running, so the task goes on; 0 means finished, and any other value is
    // a failure with its text in message. Both of these end the polling.
    switch (mHiscores->GetServerRequestStatus(&message, &qualified))
    {
    case 1: return true;
    case 0: {
        // The result is set before the dialog is popped, so it is already there for script code
        // that reads it once the dialog has closed.
        RunScriptCommand(qualified ? "gReturnValue='qualified'" : "gReturnValue='success'");
        TModalWindow* modal = FindParentModal();
        TWindowManager* windows = TWindowManager::GetInstance();
        if (modal && windows)
            windows->PopModal(modal->GetID());
        return false;
    }
    default: ShowFailure(message); return false;
    }
}

bool TServerSubmit::OnMessage(TMessage* message)
{
    if (!message || message->GetType() != TMessage::kTextEditChanged)
        return false;
    TWindow* confirm = GetChildWindow("submittoserver", -1);
    // Either a name or an account is enough to submit; the button is hidden only when both fields
    // are empty.
    const bool empty = EditText(*this, "nameedit").empty() && EditText(*this, "accountedit").empty();
    hiscore_widgets::SetVisible(confirm, !empty);
    if (empty)
        if (TButton* button = confirm ? confirm->GetCast<TButton>() : nullptr)
            button->OnMouseLeave();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
