// The profile list: the call that hands the profiles to the script (names as quoted Lua strings,
// at most ten), the selection read from the radio buttons, and the script functions outliving
// the window safely.
#include <string>

#include "menus/chooseplayer.h"
#include "menus/lualiteral.h"
#include "ox/button.h"
#include "screen_fixture.h"

using namespace VT51;

namespace menus_test {
namespace {

// The script's side: each call of UpdatePlayerChoices is kept as "current count name|name|".
constexpr const char* kProfileScript = R"(
  gChoices = ""
  function UpdatePlayerChoices(current, count, names)
    gChoices = current .. " " .. count .. " "
    for i, name in ipairs(names) do gChoices = gChoices .. name .. "|" end
  end
)";

// Runs the profile list against a small script that records what it is told. Tests create profiles
// first, then the list, then switch buttons on and ask either the window or its Lua functions.
class ChoosePlayerTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        StartScreenServices({});
        mWindows->AddWindowType(TChoosePlayer::kTypeName, TChoosePlayer::ClassId());
        // The script must be loaded before a list is made, because making the list already calls
        // UpdatePlayerChoices.
        mScript->DoLuaString(kProfileScript, -1, 0);
    }

    // A list with radio buttons "button0".."button9".
    TChoosePlayer* MakeList()
    {
        // Two braces are opened here, one for the dialog and one for the window; the buttons go
        // inside, and both are closed when the script is run.
        std::string layout =
            "MakeDialog{ ChoosePlayerWindow{ name = 'list', x = 0, y = 0, w = 600, h = 600, BeginGroup(), ";
        for (int i = 0; i < TChoosePlayer::kMaxShown; ++i)
            layout += "Button{ name = 'button" + std::to_string(i) + "', x = 0, y = " + std::to_string(50 * i) +
                      ", w = 200, h = 40, type = kRadio }, ";
        mWindows->DoLuaString(mScreen, (layout + "} }").c_str());
        return ChildAs<TChoosePlayer>("list");
    }
    // Only the button is changed. The list is not told; it looks at the buttons when it is asked
    // for the selection.
    void Select(int index) { ChildAs<TButton>(("button" + std::to_string(index)).c_str())->SetOn(true); }
    // Profiles "p1".."p<count>" (those not made yet).
    static void AddProfiles(int count)
    {
        // Counting on from the existing number lets a test call this with growing totals: 0, then
        // 2, then 12 adds p3 to p12 in the last call.
        for (int i = TSettings::GetInstance()->GetNumUsers() + 1; i <= count; ++i)
            TSettings::GetInstance()->CreateNewUser(str::getFormatted("p%d", i));
    }
};

TEST_F(ChoosePlayerTest, TheProfilesGoToTheScriptAsAQuotedListOfAtMostTen)
{
    // The first argument is the zero-based current profile, the one made last, or -1 without any.
    // The count is the full number, so with 12 profiles the script gets 11 and 12 but only ten
    // names. The rows must stay in rising order, since profiles pile up from case to case.
    const struct
    {
        int profiles;
        std::string script;
    } cases[] = {
        {0, "UpdatePlayerChoices( -1, 0, {} )"},
        {2, "UpdatePlayerChoices( 1, 2, {'p1','p2',} )"},
        {12, "UpdatePlayerChoices( 11, 12, {'p1','p2','p3','p4','p5','p6','p7','p8','p9','p10',} )"},
    };
    for (const auto& c : cases)
    {
        AddProfiles(c.profiles);
        EXPECT_EQ(c.script, std::string(TChoosePlayer::PlayerChoicesScript().get_utf8()));
    }
}

TEST_F(ChoosePlayerTest, NamesWithQuotesAndBackslashesReachTheScriptAndTheSaveUnchanged)
{
    // In memory this is it's\x, with one quote and one backslash.
    const char* kName = "it's\\x";
    TSettings::GetInstance()->CreateNewUser("ann");
    TSettings::GetInstance()->CreateNewUser(kName);
    MakeList();
    EXPECT_EQ(std::string("1 2 ann|") + kName + "|", Global("gChoices"));
    // The text after a quote is a name, never code.
    TSettings::GetInstance()->CreateNewUser("x'; gHacked = true; --");
    // The new name would close a plain quoted string early and run what follows it. After the
    // resend it must appear as the third name, with gHacked still unset.
    mScript->DoLuaString("SetPlayerChoices()", -1, 0);
    EXPECT_EQ("nil", Global("gHacked"));
    EXPECT_EQ(std::string("2 3 ann|") + kName + "|x'; gHacked = true; --|", Global("gChoices"));

    // Throwing the settings away and making them again forces the names to come back from the
    // save, where index 1 is the second profile.
    TSettings::DeleteSettings();
    TSettings::CreateSettings();
    EXPECT_EQ(std::string(kName), TSettings::GetInstance()->GetUserName(1).get_utf8());
}

TEST_F(ChoosePlayerTest, LuaLiteralsEscapeWhatWouldEndOrBreakTheString)
{
    // The tab is written with three digits because a digit follows it: \9 and then 1 would be read
    // as character 91. Bytes above ASCII pass through unchanged.
    const struct
    {
        const char* text;
        const char* literal;
    } cases[] = {{"", "''"},
                 {"Ann", "'Ann'"},
                 {"it's", "'it\\'s'"},
                 {"a\\b", "'a\\\\b'"},
                 {"say \"hi\"", "'say \\\"hi\\\"'"},
                 {"two\nlines\r", "'two\\nlines\\r'"},
                 {"tab\t1", "'tab\\0091'"},
                 {"caf\xc3\xa9", "'caf\xc3\xa9'"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(std::string(c.literal), LuaStringLiteral(c.text).get_utf8()) << c.text;
        // Lua itself reads the literal back, so the escapes are checked by meaning as well as by
        // spelling.
        mScript->DoLuaString(("gBack = " + std::string(LuaStringLiteral(c.text).get_utf8())).c_str(), -1, 0);
        EXPECT_EQ(std::string(c.text), Global("gBack"));
    }
}

TEST_F(ChoosePlayerTest, TheSelectionIsTheFirstButtonOnAndChangesAreMeasuredFromTheStart)
{
    AddProfiles(3);
    TChoosePlayer* list = MakeList();
    ASSERT_NE(nullptr, list);
    // The value 0 is therefore ambiguous: it stands for no button on as well as for the first
    // button. UserChanged tells the two apart.
    EXPECT_EQ(0, list->GetCurrentSelectedUser()) << "nothing on gives 0";
    EXPECT_FALSE(list->UserChanged());
    // Profile 2 is already the current one, being the last made, yet choosing it counts as a
    // change: the comparison is with the selection at the start, not with the current profile.
    Select(2);
    EXPECT_EQ(2, list->GetCurrentSelectedUser());
    EXPECT_EQ("p3", std::string(list->GetSelectedPlayerName().get_utf8()));
    EXPECT_TRUE(list->UserChanged());
    // UpdateStartSelectedIndex makes the present selection the new starting point, so it has to
    // run before UserChanged for the answer to be false.
    mScript->DoLuaString(
        "UpdateStartSelectedIndex(); gChanged = tostring(UserChanged()); gUser = GetCurrentSelectedUser()", -1, 0);
    EXPECT_EQ("false", Global("gChanged"));
    EXPECT_EQ("2", Global("gUser"));
}

TEST_F(ChoosePlayerTest, WithNoProfileCurrentChoosingTheFirstOneIsAChange)
{
    AddProfiles(2);
    // With -1 no profile is current. Index 0 must then count as a choice although an empty
    // selection also reads as 0.
    TSettings::GetInstance()->SetCurrentUser(-1);
    TChoosePlayer* list = MakeList();
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(list->UserChanged()) << "nothing chosen yet";
    Select(0);
    EXPECT_TRUE(list->UserChanged());
    // The script asks UserChanged first, so the 0 of an empty selection would not be stored as a
    // profile.
    mScript->DoLuaString("if UserChanged() then SetCurrentUser(GetCurrentSelectedUser()) end", -1, 0);
    EXPECT_EQ(0, TSettings::GetInstance()->GetCurrentUser());
}

TEST_F(ChoosePlayerTest, TheScriptFunctionsStayButDoNothingOnceTheListIsGone)
{
    AddProfiles(2);
    MakeList();
    Select(1);
    // A button is on and two profiles exist when the shutdown begins, so the neutral answers below
    // cannot come from an empty list.
    mWindows->BeginShutdown();
    for (const char* name : {"SetPlayerChoices", "GetCurrentSelectedUser", "GetSelectedPlayerName", "UserChanged",
                             "UpdateStartSelectedIndex"})
        EXPECT_EQ("function", Global(name)) << name;
    // Each function is still callable and returns a plain value of its usual kind: 0, an empty
    // string or false.
    mScript->DoLuaString("SetPlayerChoices(); UpdateStartSelectedIndex(); gUser = GetCurrentSelectedUser(); "
                         "gName = GetSelectedPlayerName(); gChanged = tostring(UserChanged())",
                         -1, 0);
    EXPECT_EQ("0", Global("gUser"));
    EXPECT_EQ("", Global("gName"));
    EXPECT_EQ("false", Global("gChanged"));
}

} // namespace
} // namespace menus_test
