// Replaces named functions of a Lua state by recorders: each call is kept as text,
// "Name(arg1,arg2)", its arguments as their texts (or type names), and does nothing else. Screen
// tests use it for the screen switches ("DoModal", "SwapToModal", ...) a headless run cannot do.
//
//   Testing::ScriptRecorder recorder;
//   recorder.Attach(L, {"DoModal", "SwapToModal"});
//   ... RunScriptCommand("DoModal('scripts/medals.lua')") ...
//   EXPECT_TRUE(recorder.Recorded("DoModal(scripts/medals.lua)"));
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

struct lua_State;

namespace VT51::Testing {

class ScriptRecorder
{
public:
    // The recorder must outlive the functions' calls (it is their upvalue).
    void Attach(lua_State* L, std::initializer_list<const char*> functions);

    bool Recorded(const std::string& call) const;
    bool RecordedContaining(const std::string& fragment) const;
    const std::vector<std::string>& Calls() const { return mCalls; }
    void Forget() { mCalls.clear(); }

private:
    static int RecordCall(lua_State* L);

    std::vector<std::string> mCalls;
};

} // namespace VT51::Testing
