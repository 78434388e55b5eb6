// The built-in window library: its constants and the parts of it that are plain Lua (colours,
// style look-ups, layout helpers, closures, delayed unloads, key-frame commands, placeholders).
#include "windowscript_fixture.h"

#include "support/debug_capture.h"

namespace VT51::test {
namespace {

// Eval gives every result back as text, so numbers, strings, booleans and nil are all compared as
// strings. The table rows check only the type, because a table has no fixed text to compare.
TEST_F(WindowScriptTest, LibraryConstantsHaveTheirFixedValues)
{
    // Some values are built from others: kPushButtonAlignment is kHAlignCenter + kVAlignCenter, 1
    // + 4 = 5, and kRadioButtonAlignment is kHAlignLeft + kVAlignCenter, 0 + 4 = 4. A change to
    // one alignment bit has to be carried into these sums.
    const TEvalCase cases[] = {
        {"kHAlignLeft", "0"},
        {"kHAlignCenter", "1"},
        {"kHAlignRight", "2"},
        {"kVAlignTop", "0"},
        {"kVAlignCenter", "4"},
        {"kVAlignBottom", "8"},
        {"kNoWrap", "16"},
        {"kPush", "0"},
        {"kToggle", "1"},
        {"kRadio", "2"},
        {"kAllLayers", "-1"},
        {"kCenter", "80000"},
        {"kMax", "160000"},
        {"kDefault", "128"},
        {"kPushButtonAlignment", "5"},
        {"kRadioButtonAlignment", "4"},
        {"kToggleButtonAlignment", "5"},
        {"kTimePause", "-1"},
        {"kTimeDefault", "-2"},
        {"kGeneric", "0"},
        {"kCloseWindow", "1"},
        {"kDefaultAction", "2"},
        {"kButtonPress", "3"},
        {"kPressAnyKey", "4"},
        {"kQuitNow", "5"},
        {"kModalClosed", "6"},
        {"kTextEditChanged", "7"},
        {"kCommandOnly", "8"},
        {"kSliderValChanged", "9"},
        {"kSliderMouseUp", "10"},
        {"kSliderPageUp", "11"},
        {"kSliderPageDown", "12"},
        {"kLowMemoryWarning", "13"},
        {"kUserMessageBase", "1000"},
        {"kCmdLine", "cmdline"},
        {"kLevel", "level"},
        {"kSubLevel", "sublevel"},
        {"kPause", "pause"},
        {"kMute", "mute"},
        {"kBreakNow", "breaknow"},
        {"kScore", "score"},
        {"kGameMode", "gamemode"},
        {"kGameOver", "gameover"},
        {"kSystemMode", "systemmode"},
        {"kCheatMode", "cheatmode"},
        {"kComputerId", "computerid"},
        {"kInstallKey", "installkey"},
        {"kGameName", "gamename"},
        {"kGameVersion", "version"},
        {"kEncryptionKey", "encryptionkey"},
        {"kHiscoreLocalOnly", "hiscorelocal"},
        {"kHiscoreAnonymous", "hiscoreanon"},
        {"kRestartButton", "restartbutton"},
        {"kMaxLevel", "maxlevel"},
        {"gCurID", "100"},
        {"gBeginGroup", "0"},
        {"type(gAnimData)", "table"},
        {"type(idtable)", "table"},
        {"type(gParent)", "table"},
        {"type(gDialogTable)", "table"},
        {"type(gCurrentDefaultStyle)", "table"},
        {"gReturnValue", "nil"},
        {"gDeferredCommand", "nil"},
    };
    // The expression is streamed out because every row shares this one check, and the source line
    // alone would not tell which row failed.
    for (const TEvalCase& c : cases)
        EXPECT_EQ(c.expected, Eval(c.expression)) << c.expression;
}

TEST_F(WindowScriptTest, LibraryHelpersTable)
{
    // The rows below read this state. The default style holds size itself and reaches font only
    // through its parent, own has no font anywhere in its chain, and after the two pushes 'b' is
    // the first entry of gParent.
    Run("gDialogWidth = 300; gDialogHeight = 100\n"
        "base = { font = 'sans', size = 12 }\n"
        "gCurrentDefaultStyle = { size = 20, parent = base }\n"
        "own = { size = 8, parent = { colour = 'red', parent = { deep = 1 } } }\n"
        "ownFalse = { flag = false }\n"
        "Push('a'); Push('b')\n");
    // Order matters here. DistributeX(2) splits 300 by 2 + 1 into steps of 100 and leaves that 3
    // in the global divisor, which the row after it reads; DistributeY(3) splits 100 by 4 into
    // steps of 25. The 'ba' row must run before Pop() takes 'b' away. The select('#', ...) rows
    // count values, so they tell an answer of nothing from an answer of nil, and in the GetClosure
    // row they show that a nil in the middle is kept.
    const TEvalCase cases[] = {
        {"table.concat(Color(255, 0, 0), ',')", "1,0,0,1"},
        {"table.concat(Color(0, 51, 255, 51), ',')", "0,0.2,1,0.2"},
        {"table.concat(FColor(1, 0.5, 0), ',')", "1,0.5,0,1"},
        {"table.concat(FColor(1, 0.5, 0, 0.25), ',')", "1,0.5,0,0.25"},
        {"GetTag(own, 'size')", "8"},
        {"GetTag({}, 'size')", "20"},
        {"GetTag({}, 'font')", "sans"},
        {"GetTag(own, 'colour')", "nil"},       // the table's own parent is not followed ...
        {"GetTag(own, 'colour', true)", "red"}, // ... unless asked, then recursively
        {"GetTag(own, 'deep', true)", "1"},
        {"GetTag(own, 'font', true)", "nil"},  // and then the default style is not used
        {"GetTag(ownFalse, 'flag')", "false"}, // false counts as found
        {"table.concat(DistributeX(2), ',')", "100,200"},
        {"divisor", "3"},
        {"table.concat(DistributeY(3), ',')", "25,50,75"},
        {"gParent[1] .. gParent[2]", "ba"},
        {"Pop() or gParent[1]", "a"},
        {"GetClosure(function(...) return select('#', ...) end, 1, nil, 3)()", "3"},
        {"FB_GetScreenWidth()", "0"},
        {"FB_GetTopModalWindow()", ""},
        {"IsModalWindowOpen()", "false"},
        {"GetGlobalIntPreference()", "0"},
        {"Facebook_IsVersionTwo()", "false"},
        {"select('#', Facebook_IsLoggedIn())", "0"},
        {"select('#', CustomCreator('x'))", "0"},
    };
    for (const TEvalCase& c : cases)
        EXPECT_EQ(c.expected, Eval(c.expression)) << c.expression;
}

TEST_F(WindowScriptTest, EachClosureKeepsItsOwnArguments)
{
    // A command queued for later runs with the arguments it was made with, not a later call's.
    Run("log = {}\n"
        "local function record(a, b) table.insert(log, tostring(a) .. '/' .. tostring(b)) end\n"
        "first = GetClosure(record, 1, 'one')\n"
        "second = GetClosure(record, 2)\n"
        "first(); second(); first()");
    // The last entry is the telling one: first still has 1 and 'one' after second was made and
    // called. The argument left out for second arrives as nil.
    EXPECT_EQ("1/one,2/nil,1/one", Eval("table.concat(log, ',')"));
}

TEST_F(WindowScriptTest, StylesChangedInsideATableEndWithIt)
{
    // Lua evaluates the calls inside the table before MakeDialog gets it, so the style helpers
    // must put off their effect until MakeDialog walks the entries in order. If they acted at
    // once, each of the functions in between would see the same final style.
    Run("outer = { name = 'outer' }\n"
        "gCurrentDefaultStyle = outer\n"
        "seen = {}\n"
        "MakeDialog{\n"
        "  SetStyle({ size = 1 }),\n"
        "  function() seen.set = GetTag({}, 'size') end,\n"
        "  AppendStyle({ colour = 'blue' }),\n"
        "  function() seen.appended = GetTag({}, 'colour') .. GetTag({}, 'size') end,\n"
        "  PopStyle(),\n"
        "  function() seen.popped = tostring(GetTag({}, 'colour')) end,\n"
        "  ModifyStyle({ extra = 'x' }),\n"
        "  function() seen.modified = GetTag({}, 'extra') end,\n"
        "}\n");
    EXPECT_EQ("1", Eval("seen.set"));
    // The appended style holds only a colour, so the size 1 is found through the style it was put
    // on top of.
    EXPECT_EQ("blue1", Eval("seen.appended"));
    // PopStyle takes off just the appended style, and the colour goes with it.
    EXPECT_EQ("nil", Eval("seen.popped"));
    EXPECT_EQ("x", Eval("seen.modified"));
    // This compares identity, not content: the very table that was current before MakeDialog has
    // to be current again.
    EXPECT_EQ("true", Eval("gCurrentDefaultStyle == outer"));
}

TEST_F(WindowScriptTest, DelayedUnloadsRunInOrderOnFlush)
{
    Run("unloaded = {}\n"
        "function _Unload(spec, t) table.insert(unloaded, spec .. ':' .. t) end\n"
        "DelayedUnload('a.lua', 'x'); DelayedUnload('b.lua')\n");
    EXPECT_EQ("0", Eval("#unloaded"));
    Run("Flush()");
    EXPECT_EQ("a.lua:x,b.lua:", Eval("table.concat(unloaded, ',')"));
    // A second flush must find nothing left; the count would grow to 4 if the first one had kept
    // its entries.
    Run("Flush()");
    EXPECT_EQ("2", Eval("#unloaded"));
}

TEST_F(WindowScriptTest, KeyFrameCommandsWriteTheAnimationRecord)
{
    // The record stands at key frame 3 of 'idle'. Gosub stores that place on the stack before it
    // asks for frame 2 of 'wave'.
    Run("thisAnim = { current = { a = 'idle', kf = 3 }, stack = {} }\n"
        "Gosub('wave', 2)\n");
    EXPECT_EQ("wave", Eval("thisAnim.switchtotimeline"));
    EXPECT_EQ("2", Eval("thisAnim.jumpto"));
    EXPECT_EQ("1", Eval("#thisAnim.stack"));
    // jumpto is cleared by hand so that the value read next can only come from Returnsub. It goes
    // back to the frame after the call, 3 + 1 = 4, since frame 3 itself would run the Gosub again.
    Run("thisAnim.jumpto = nil; Returnsub()");
    EXPECT_EQ("idle", Eval("thisAnim.switchtotimeline"));
    EXPECT_EQ("4", Eval("thisAnim.jumpto"));
    EXPECT_EQ("0", Eval("#thisAnim.stack"));
    // Without a frame GotoTimeline leaves jumpto alone, so the 7 from GotoFrame survives. It
    // writes timeline, whereas Gosub and Returnsub write switchtotimeline.
    Run("GotoFrame(7); GotoTimeline('run')");
    EXPECT_EQ("7", Eval("thisAnim.jumpto"));
    EXPECT_EQ("run", Eval("thisAnim.timeline"));
    // With a frame given, jumpto is replaced as well, 7 becoming 1.
    Run("GotoTimeline('walk', 1)");
    EXPECT_EQ("1", Eval("thisAnim.jumpto"));
}

TEST_F(WindowScriptTest, ReturnsubWithAnEmptyStackAlertsAndChangesNothing)
{
    // The fields start with recognisable values, so any write by Returnsub would show.
    Run("thisAnim = { stack = {}, switchtotimeline = 'keep', jumpto = 5 }");
    Testing::TDebugCapture capture;
    Run("Returnsub()");
    EXPECT_TRUE(capture.Contains("Error! Animation stack empty, but Returnsub() was called!"));
    EXPECT_EQ("keep", Eval("thisAnim.switchtotimeline"));
    EXPECT_EQ("5", Eval("thisAnim.jumpto"));
}

TEST_F(WindowScriptTest, SetStateAndGetStringConvertTheirArguments)
{
    // Both underscore functions are replaced by Lua ones that show what the wrappers pass on.
    // SetState turns true and false into 1 and 0 before the call; joining a boolean with '..'
    // would be an error.
    Run("calls = {}\n"
        "function _SetState(k, v) table.insert(calls, k .. '=' .. v) end\n"
        "function _GetString(id, ...) return id .. '|' .. table.concat({...}, '|') end\n"
        "SetState('mute', true); SetState('level', 3); SetState('x', false)");
    EXPECT_EQ("mute=1,level=3,x=0", Eval("table.concat(calls, ',')"));
    // GetString treats booleans differently from SetState: true becomes the word 'true'. The nil
    // becomes an empty string and the arguments are filled up to five, so the joined list is 1,
    // empty, true, empty, empty.
    EXPECT_EQ("id|1||true||", Eval("GetString('id', 1, nil, true)"));
}

TEST_F(WindowScriptTest, DisplayDialogWithoutAScriptAnswersNothing)
{
    // No value at all is answered, not even nil, for a missing script name as well as for an empty
    // one.
    EXPECT_EQ("0", Eval("select('#', DisplayDialog({}))"));
    EXPECT_EQ("0", Eval("select('#', DisplayDialog({ '' }))"));
    // The one modal is the screen at the bottom, so neither call opened a window.
    EXPECT_EQ(1, mManager->GetModalCount());
}

} // namespace
} // namespace VT51::test
