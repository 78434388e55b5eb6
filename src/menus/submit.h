// TServerSubmit: the score submission window ("SubmitWindow", made by scripts/submit.lua). It
// sends the current player's scores, or only their medals, to the online leaderboard under a
// typed name (anonymous) or a registered account, and hands the outcome back through the Lua
// global gReturnValue: 'qualified' when the score made the online table, else 'success'. A
// failure shows the message in "submiterror" and leaves the dialog open.
//
// The dialog script sets itself up from GetLuaServerSubmitSetupVars(medalsMode) (published for
// the program's lifetime by PublishScriptFunctions), calls SubmitToServer(name, account, password, remember,
// medalsOnly) (published while the window lives) and defines SwitchModes(busy).
//
// Children: "nameedit" and "accountedit" (text entries), "submittoserver" (shown only while one
// of them holds text), and the optional "submiterror", "submitconnect" and "submiterrorok".
#pragma once

#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TOxHiscores;
}

class TServerSubmit : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TServerSubmit, VT51::TWindow)

public:
    static constexpr const char* kTypeName = "SubmitWindow";
    // The profile value that remembers the last anonymous name.
    static constexpr const char* kAnonNameKey = "_anonusername";

    // Registers the window type and publishes its script functions.
    static void Register();
    // Publishes "GetLuaServerSubmitSetupVars" for the program's lifetime.
    static void PublishScriptFunctions();

    TServerSubmit();
    ~TServerSubmit() override;

    // Text-entry changes show or hide the confirm button; consumed.
    bool OnMessage(VT51::TMessage* message) override;
    // Polls the submission; false (ending the task) once it is over.
    bool OnTaskAnimate() override;

    // The Lua text that sets the dialog's globals (gNameEdit, gAccountEdit, gPassEdit,
    // gRemember, gMedalsMode and, for a score submission, gEligibleScore); every value typed by
    // a player is an escaped literal.
    static VT51::str GetLuaSetupVars(bool medalsMode);
    // Starts the submission under the account, or anonymously under the name when the account
    // is empty (remembering the name for the profile). When the client sends nothing (a name
    // that is not plain ASCII, no medals to send) it fails at once with the client's default
    // message.
    void SubmitToServer(VT51::str name, VT51::str account, VT51::str password, bool remember, bool medalsOnly);
    // Runs the script's SwitchModes(true|false).
    static void SwitchModes(bool busy);

private:
    void ShowFailure(const VT51::str& message);

    VT51::TOxHiscores* mHiscores = nullptr;
};
