// The high-score, submission and medals tests' set-up: the screens' ground with a profile "Ann",
// the leaderboard client pointed at the loopback leaderboard server, and the three window types.
// (The scratch platform has no string table: localised texts read empty here; the game run's
// test checks them.)
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menus/hiscore.h"
#include "menus/medals.h"
#include "menus/submit.h"
#include "menus/trophy.h"
#include "ox/hiscores.h"
#include "ox/oxos.h"
#include "screen_fixture.h"
#include "support/fake_leaderboard_server.h"
#include "support/lua_eval.h"

namespace menus_test {

// The data key the screens' ground sets, with which the client encrypts what it sends.
constexpr const char* kDataKey = "TWVudVRlc3Q=";

class HiscoreEnvironmentTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        // The leaderboard client reads its server from the working folder when it is made.
        mResources.WriteFile("hiscoreserver.txt", mServer.Url() + "\n");
        StartScreenServices({});
        mWindows->AddWindowType(THiscore::kTypeName, THiscore::ClassId());
        mWindows->AddWindowType(TMedal::kTypeName, TMedal::ClassId());
        mWindows->AddWindowType(TTrophyObject::kTypeName, TTrophyObject::ClassId());
        TServerSubmit::Register();
        TSettings::GetInstance()->CreateNewUser("Ann");
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        for (const char* key : {"hiscorelocal", "hiscoreanon"})
            VT51::TPlatform::SetConfig(key, "");
    }

    VT51::TOxHiscores& Hiscores() { return *TSettings::GetInstance()->GetHiscores(); }
    // The value of a Lua expression on the window script, as text.
    std::string Eval(const std::string& expression) { return EvalLuaToText(mScript->GetOwnState(), expression); }

    VT51::Testing::TFakeLeaderboardServer mServer{kDataKey};
};

} // namespace menus_test
