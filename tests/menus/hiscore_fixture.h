// The high-score, submission and medals tests' set-up: the menu environment with the settings,
// progress and scene utilities over a scratch user folder, a profile "Ann", the leaderboard
// client pointed at the loopback leaderboard server, a window manager with its script and the
// three window types. (The scratch platform has no string table: localised texts read empty.)
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "menu_environment.h"
#include "menus/hiscore.h"
#include "menus/medals.h"
#include "menus/submit.h"
#include "menus/trophy.h"
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "support/fake_leaderboard_server.h"
#include "support/lua_eval.h"

namespace menus_test {

constexpr const char* kDataKey = "TWVudVRlc3Q=";

class HiscoreEnvironmentTest : public MenuEnvironmentTest
{
protected:
    void SetUp() override
    {
        const std::string root = mResources.Root();
        // The leaderboard client reads its server from the working folder when it is made.
        mResources.WriteFile("hiscoreserver.txt", mServer.Url() + "\n");
        VT51::TFile::SetUserDataDirs(VT51::str((root + "/user").c_str()), VT51::str((root + "/common").c_str()),
                                     VT51::str((root + "/desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, kDataKey);
        StartServices({});
        mWindows = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mWindows->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        mWindows->AddWindowType(THiscore::kTypeName, THiscore::ClassId());
        mWindows->AddWindowType(TMedal::kTypeName, TMedal::ClassId());
        mWindows->AddWindowType(TTrophyObject::kTypeName, TTrophyObject::ClassId());
        TSettings::CreateSettings();
        TUtils::Create();
        TServerSubmit::Register();
        TSettings::GetInstance()->CreateNewUser("Ann");
    }
    void TearDown() override
    {
        mWindows->BeginShutdown();
        TUtils::Delete();
        TSettings::DeleteSettings();
        TStatistics::Delete();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        StopServices();
        for (const char* key : {"hiscorelocal", "hiscoreanon"}) VT51::TPlatform::SetConfig(key, "");
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
    }

    VT51::TOxHiscores& Hiscores() { return *TSettings::GetInstance()->GetHiscores(); }
    VT51::TWindow* Child(const char* name) { return mScreen->GetChildWindow(name, -1); }
    bool Visible(const char* name)
    {
        VT51::TWindow* child = Child(name);
        return child && child->IsVisible();
    }
    std::string Text(const char* name)
    {
        VT51::TWindow* child = Child(name);
        VT51::TText* text = child ? child->GetCast<VT51::TText>() : nullptr;
        return text ? text->GetText().get_utf8() : "(no text)";
    }
    // Runs Lua on the screen and answers the value of the expression.
    std::string Eval(const std::string& expression)
    {
        return EvalLuaToText(mScript->GetOwnState(), expression);
    }

    VT51::Testing::TFakeLeaderboardServer mServer{kDataKey};
    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
};

} // namespace menus_test
