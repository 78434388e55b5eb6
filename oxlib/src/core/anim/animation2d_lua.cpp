// T2dAnimationInstance: Lua key frames. The command runs in the window script with "thisAnim"
// bound to this instance's entry of "gAnimData"; what it asks for through that table (jumpto,
// switchtotimeline, delay, textureframe, defaulttime) is read back and cleared.
#include "ox/animatedtexture.h"
#include "ox/animation2d.h"
#include "ox/luatable.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

#include <lua.hpp>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>

namespace VT51 {

namespace {

// A value the command did not give.
constexpr double kNotGiven = -100.0;

TScript* WindowScript()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager ? manager->GetScript() : nullptr;
}

// A Lua number as an int, whatever its size.
int ClampToInt(double value)
{
    return int(std::clamp(value, -1.0e9, 1.0e9));
}

// The text as a Lua string literal in single quotes; quotes, backslashes and control bytes are
// escaped, so no name can end the literal or the line.
str LuaQuoted(const str& text)
{
    str quoted("'");
    const char* p = text.get_utf8();
    for (int i = 0; i < text.bytes(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '\'' || c == '\\')
        {
            const char escaped[2] = {'\\', char(c)};
            quoted.append(escaped, 2);
        }
        else if (c < 0x20 || c == 0x7F)
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03u", unsigned(c));
            quoted.append(escaped, 4);
        }
        else
        {
            quoted.append(p + i, 1);
        }
    }
    quoted += "'";
    return quoted;
}

// Sets table[field] = nil.
void ClearField(TLuaTable& table, const char* field)
{
    lua_State* L = table.GetState();
    table.Push(L);
    if (lua_istable(L, -1))
    {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}

} // namespace

str T2dAnimationInstance::CurrentTimelineName() const
{
    if (!m2dAnimation)
        return str();
    if (TAnimatedTexturePtr texture = m2dAnimation->GetTexture())
        return str::getFormatted("%s<%s>", texture->GetName(), m2dAnimation->GetName());
    return m2dAnimation->GetName();
}

void T2dAnimationInstance::CheckLuaInit()
{
    if (mLuaDataCreated)
        return;
    TScript* script = WindowScript();
    if (!script)
        return;
    // The instance's address at full width: unique among live instances on any platform.
    char key[2 + 16 + 1];
    std::snprintf(key, sizeof key, "0x%016" PRIxPTR, reinterpret_cast<uintptr_t>(this));
    mLuaKey = key;
    script->DoLuaString(
        str::getFormatted("gAnimData[ '%s' ] = { defaultframetime = %d; stack={}; }", mLuaKey, mFrameTimeOverride));
    mLuaDataCreated = true;
}

T2dAnimationInstance::~T2dAnimationInstance()
{
    if (!mLuaDataCreated)
        return;
    if (TScript* script = WindowScript())
        script->DoLuaString(str::getFormatted("gAnimData[ '%s' ]=nil;", mLuaKey));
}

int T2dAnimationInstance::CheckLuaActions()
{
    if (mDelayPending)
    {
        // The wait an earlier run of this command asked for is over.
        mDelayPending = false;
        mKeyIndex = mResumeIndex;
        return CheckEnd() ? 1 : 0;
    }
    int next = mKeyIndex + 1;
    TScript* script = WindowScript();
    if (!script)
    {
        oxWriteDbg(
            str::getFormatted("Animation Lua command skipped: there is no window script (%s)", GetKeyFrame().mText));
        mKeyIndex = next;
        return CheckEnd() ? 1 : 0;
    }
    CheckLuaInit();
    const str command = GetKeyFrame().mText;
    script->DoLuaString(str::getFormatted("thisAnim = gAnimData[ '%s' ] ; thisAnim.current={ a=%s, kf=%d }; %s",
                                          mLuaKey, LuaQuoted(CurrentTimelineName()), mKeyIndex, command));
    std::unique_ptr<TLuaTable> requests(script->GetGlobalTable("thisAnim"));
    const int result = requests ? ApplyLuaRequests(*requests, next) : 0;
    requests.reset();
    mKeyIndex = next;
    return CheckEnd() ? 1 : result;
}

int T2dAnimationInstance::ApplyLuaRequests(TLuaTable& requests, int& next)
{
    const str jumpTo = requests.GetString("jumpto", str());
    const str switchTo = requests.GetString("switchtotimeline", str());
    const double delay = requests.GetNumber("delay", kNotGiven);
    const double textureFrame = requests.GetNumber("textureframe", kNotGiven);
    const double defaultTime = requests.GetNumber("defaulttime", kNotGiven);

    if (ClampToInt(defaultTime) != ClampToInt(kNotGiven))
    {
        ClearField(requests, "defaulttime");
        mFrameTimeOverride = ClampToInt(defaultTime);
    }
    int result = 0;
    if (!switchTo.empty())
    {
        ClearField(requests, "switchtotimeline");
        if (SwitchToTimeline(switchTo))
        {
            next = -1;
            result = 1;
        }
        else
        {
            oxWriteDbg(str::getFormatted(
                "Animation Lua command failed: switchtotimeline target timeline [%s] not found.", switchTo));
        }
    }
    if (!jumpTo.empty())
    {
        ClearField(requests, "jumpto");
        next = jumpTo.to_int();
        if (next == 0 && jumpTo[0] != '0')
            next = m2dAnimation ? m2dAnimation->GetKeyFrameByName(jumpTo) : -1;
    }
    if (delay != kNotGiven)
    {
        // Stay on this key frame for the delay, then go on where the command said.
        ClearField(requests, "delay");
        mResumeIndex = next;
        next = mKeyIndex;
        mDelayPending = true;
        if (delay == double(T2dKeyFrame::kTimeHold))
        {
            Pause(true);
            result = 1;
        }
        else
        {
            result = std::max(FrameTime(ClampToInt(delay)), 0);
        }
    }
    if (textureFrame != kNotGiven)
    {
        ClearField(requests, "textureframe");
        if (!mDelayPending)
        {
            mResumeIndex = next;
            next = mKeyIndex;
            mDelayPending = true;
        }
        mShownFrame = ClampToInt(textureFrame);
        if (delay == kNotGiven)
            result = std::max(FrameTime(T2dKeyFrame::kTimeDefault), 0);
    }
    return result;
}

} // namespace VT51
