// The built-in Lua window library that every window script runs last in its construction: the
// vocabulary of dialog and screen scripts (constants, nested dialog constructors, style scoping,
// modal dialogs waiting for their close message, the message loop with queued messages and
// commands, movies and splash screens, asset lists and key-frame commands).
//
// It is Lua source kept in the program; the engine functions it calls (GenericCreate,
// HandleGetMessage, PushModal, ...) are bound by the window script before it runs.
#include "core/script/windowscript_library.h"

#include <cstring>

namespace VT51 {

namespace {

const char kWindowLibrarySource[] = R"lua(
-- Text alignment
kHAlignLeft = 0
kHAlignCenter = 1
kHAlignRight = 2
kVAlignTop = 0
kVAlignCenter = 4
kVAlignBottom = 8
kNoWrap = 16

-- Button kinds
kPush = 0
kToggle = 1
kRadio = 2

-- Layers
kAllLayers = -1

-- Positions and sizes
kCenter = 80000
kMax = 160000
kDefault = 128

-- Button alignments
kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = 5

-- Animation times
kTimePause = -1
kTimeDefault = -2

-- Message types
kGeneric = 0
kCloseWindow = kGeneric + 1
kDefaultAction = kCloseWindow + 1
kButtonPress = kDefaultAction + 1
kPressAnyKey = kButtonPress + 1
kQuitNow = kPressAnyKey + 1
kModalClosed = kQuitNow + 1
kTextEditChanged = kModalClosed + 1
kCommandOnly = kTextEditChanged + 1
kSliderValChanged = kCommandOnly + 1
kSliderMouseUp = kSliderValChanged + 1
kSliderPageUp = kSliderMouseUp + 1
kSliderPageDown = kSliderPageUp + 1
kLowMemoryWarning = kSliderPageDown + 1
kUserMessageBase = 1000

-- Names of game-state values and configuration keys
kCmdLine = "cmdline"
kLevel = "level"
kSubLevel = "sublevel"
kPause = "pause"
kMute = "mute"
kBreakNow = "breaknow"
kScore = "score"
kGameMode = "gamemode"
kGameOver = "gameover"
kSystemMode = "systemmode"
kCheatMode = "cheatmode"
kComputerId = "computerid"
kInstallKey = "installkey"
kGameName = "gamename"
kGameVersion = "version"
kEncryptionKey = "encryptionkey"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"
kRestartButton = "restartbutton"
kMaxLevel = "maxlevel"

-- Global state
idtable = {}
gParent = {}
gCurrentDefaultStyle = {}
gCurID = 100
gBeginGroup = 0
gDeferredCommand = nil
gReturnValue = nil
gClosedWindows = {}
gCommandQueue = {}
gMessageQueue = {}
-- Command coroutines running now (RunCommand); weak, so an abandoned one can go.
gCommandThreads = setmetatable({}, { __mode = "k" })
gDialogTable = {}
gAnimData = {}

-- Longest style chain followed (a style made its own ancestor must not hang a lookup).
local kMaxStyleDepth = 256

---------------------------------------------------------------------------------------------
-- Dialog construction
---------------------------------------------------------------------------------------------

function Color(r, g, b, a)
  if a == nil then
    return { r / 255, g / 255, b / 255, 1 }
  end
  return { r / 255, g / 255, b / 255, a / 255 }
end

function FColor(r, g, b, a)
  if a == nil then
    a = 1
  end
  return { r, g, b, a }
end

function Push(window)
  table.insert(gParent, 1, window)
end

function Pop()
  table.remove(gParent, 1)
end

-- Called by every window constructor before the window is made; games may replace it.
function Creating(type, t)
end

function DoWindow(window)
  window.beginGroup = gBeginGroup
  gBeginGroup = 0
  GenericCreate(window)
  MakeDialog(window)
  PopWindow()
end

function MakeDialog(commands)
  local style = gCurrentDefaultStyle
  if commands.name ~= nil and commands.name ~= "" then
    SetWindowName(commands.name)
  end
  for _, command in ipairs(commands) do
    command()
  end
  typename = commands.typename
  gCurrentDefaultStyle = style
  if typename then
    PostCreate(commands, typename)
  end
end

function Group(t)
  return function() MakeDialog(t) end
end

function FitToChildren()
  return function() DoFitToChildren() end
end

function SelectLayer(layer)
  return function() DoSelectLayer(layer) end
end

function SetBeginGroup()
  gBeginGroup = 1
end

function BeginGroup()
  return function() SetBeginGroup() end
end

function SetDefaultStyle(style)
  gCurrentDefaultStyle = style
end

function SetStyle(style)
  return function() SetDefaultStyle(style) end
end

function AppendStyle(style)
  return function()
    style.parent = gCurrentDefaultStyle
    SetDefaultStyle(style)
  end
end

function ModifyStyle(style)
  return function()
    for key, value in pairs(style) do
      gCurrentDefaultStyle[key] = value
    end
  end
end

function PopStyle()
  return function()
    if gCurrentDefaultStyle.parent then
      SetDefaultStyle(gCurrentDefaultStyle.parent)
    end
  end
end

function GetTag(t, tag, traverseParents)
  local value = t[tag]
  if value ~= nil then
    return value
  end
  if not traverseParents then
    local style = gCurrentDefaultStyle
    local depth = 0
    while type(style) == "table" and depth < kMaxStyleDepth do
      value = style[tag]
      if value ~= nil then
        return value
      end
      style = style.parent
      depth = depth + 1
    end
    return nil
  end
  local parent = t.parent
  local depth = 0
  while type(parent) == "table" and depth < kMaxStyleDepth do
    value = parent[tag]
    if value ~= nil then
      return value
    end
    parent = parent.parent
    depth = depth + 1
  end
  return nil
end

function SetFocus(name)
  RealSetFocus(name)
end

function SetDefault(default)
  return function() end
end

function DistributeX(n)
  divisor = n + 1
  d = {}
  for i = 1, n do
    d[i] = i / divisor * gDialogWidth
  end
  return d
end

function DistributeY(n)
  local divisor = n + 1
  local result = {}
  for i = 1, n do
    result[i] = i / divisor * gDialogHeight
  end
  return result
end

function CustomCreator(s)
end

---------------------------------------------------------------------------------------------
-- Modal dialogs and screens
---------------------------------------------------------------------------------------------

-- Like dofile, but run from Lua, so that a dialog script may wait for messages (a coroutine cannot
-- yield across dofile's C call).
function ReadFile(name)
  local chunk, message = loadfile(name)
  if chunk == nil then
    error(message, 0)
  end
  return chunk()
end

local function TakeReturnValue()
  local value = gReturnValue
  gReturnValue = nil
  return value
end

-- A screen script that made no window would leave an empty modal window over everything: a
-- frozen frame. It is told (once per script) and the empty modal window goes, which gives back
-- the screen below it.
local gEmptyScreensTold = {}
local function LeftEmpty(file, how)
  local report = ""
  if not gEmptyScreensTold[file] then
    report = how .. ": " .. tostring(file) .. " made no window; back to the screen below it"
  end
  if not DropEmptyModal(report) then
    return false
  end
  gEmptyScreensTold[file] = true
  return true
end

function DoModal(file)
  local id = PushModal(file)
  ReadFile(file)
  if LeftEmpty(file, "DoModal") then
    -- The wait takes at least one frame: a caller that opens the script again in a loop does
    -- not hang the program.
    WaitForCloseMessage(id)
    gReturnValue = nil
    return nil
  end
  DoFitToChildren()
  WaitForCloseMessage(id)
  return TakeReturnValue()
end

function DisplayDialog(t)
  local script = t[1]
  if script == nil or script == "" then
    DebugOut("DisplayDialog called with empty script; aborting")
    return
  end
  local id = PushModal(script)
  gDialogTable = t
  ReadFile(script)
  WaitForCloseMessage(id)
  return TakeReturnValue()
end

function DoMainWindow(file)
  PushModal(file)
  local depth = GetWindowDepth()
  ReadFile(file)
  DoFitToChildren()
  repeat
    gLastMessage = WaitForMessage()
  until GetWindowDepth() < depth
end

-- The screen it replaced is gone already: an empty one takes its modal window with it, so
-- whoever opened that window (the main menu's loop) shows its screen again.
function SwapToModal(file)
  ClearModalChildren()
  ReadFile(file)
  if LeftEmpty(file, "SwapToModal") then
    return
  end
  DoFitToChildren()
end

function WaitForCloseMessage(id)
  while true do
    local m = WaitForMessage()
    if m ~= nil then
      gLastMessage = m
      if m.type == kModalClosed then
        if m.name == id then
          return
        end
        gClosedWindows[m.name] = true
      end
    end
    if gClosedWindows[id] then
      gClosedWindows[id] = nil
      return
    end
  end
end

function ModalReturn(value)
  gReturnValue = value
end

function CloseWindow(value)
  PostMessage(CreateCloseMessage())
  if value ~= nil then
    ModalReturn(value)
  end
end

function PopModal(id)
  DoPopModal(id)
end

---------------------------------------------------------------------------------------------
-- Message loop
---------------------------------------------------------------------------------------------

function Yield(...)
  return coroutine.yield(...)
end

-- An error in a command is reported the way the engine reports errors of its own Lua calls.
local function ReportCommandError(message)
  if type(_ALERT) == "function" then
    pcall(_ALERT, tostring(message))
  end
end

local function Pack(...)
  return { n = select("#", ...), ... }
end

-- Runs a command of the message loop. An error in it must not end the waiting coroutine: the
-- dialog would stay on screen with nothing listening to it. The command cannot run under pcall,
-- as it may wait itself (a DoModal from a button), and Lua 5.1 cannot yield across pcall; it
-- runs in a coroutine of its own instead, whose every yield is passed up to the engine and whose
-- answer is handed back down. The engine lets these coroutines wait for messages.
function RunCommand(command)
  local thread = coroutine.create(command)
  gCommandThreads[thread] = true
  local results = Pack(coroutine.resume(thread))
  while coroutine.status(thread) == "suspended" do
    results = Pack(coroutine.resume(thread, coroutine.yield(unpack(results, 2, results.n))))
  end
  gCommandThreads[thread] = nil
  if not results[1] then
    ReportCommandError(results[2])
    return nil
  end
  return results[2]
end

function WaitForMessage(delay, deferQueue)
  while true do
    if not deferQueue then
      local count = #gMessageQueue
      if count > 0 then
        -- Newest first.
        message = gMessageQueue[count]
        table.remove(gMessageQueue, count)
        return message
      end
    end
    -- The engine sets a time-out only when it is given one argument.
    local m, command
    if delay ~= nil then
      m, command = HandleGetMessage(delay)
    else
      m, command = HandleGetMessage()
    end
    if command ~= nil then
      gYieldResult = RunCommand(command)
    elseif #gCommandQueue > 0 then
      local queued = table.remove(gCommandQueue)
      gYieldResult = RunCommand(queued)
      if m ~= nil then
        table.insert(gMessageQueue, m)
      end
    else
      return m
    end
  end
end

function FlushMessages()
  repeat
    local m = HandleGetMessage(1)
  until m == nil
  gCommandQueue = {}
  gMessageQueue = {}
end

function Pause(time, waitForKey)
  if waitForKey == nil then
    waitForKey = false
  end
  local endTime = GetTimer() + time
  while GetTimer() < endTime do
    local m = WaitForMessage(endTime - GetTimer(), true)
    if m ~= nil then
      if waitForKey and m.type == kPressAnyKey then
        return
      end
      table.insert(gMessageQueue, m)
    end
  end
end

---------------------------------------------------------------------------------------------
-- Movies and splash screens (engine calls run outside the coroutine)
---------------------------------------------------------------------------------------------

function StartMovie(movie, translate, allowInput)
  DebugOut("StartMovie: Movie:" .. tostring(movie) .. " Translate:" .. tostring(translate) ..
           "  AllowInput:" .. tostring(allowInput))
  gDeferredCommand = function() return _StartMovie(movie, translate, allowInput) end
  local result = Yield()
  DebugOut("StartMovie xResult = " .. tostring(result))
  return result
end

function IsMoviePlaying()
  gDeferredCommand = function() return _IsMoviePlaying() end
  return Yield()
end

function SetMovieVariable(name, value)
  gDeferredCommand = function() return _SetMovieVariable(name, value) end
  return Yield()
end

function GetMovieVariable(name, default)
  gDeferredCommand = function() return _GetMovieVariable(name, default) end
  return Yield()
end

function DisplaySplash(splashMovie, splashGraphic, time)
  local id = PushModal("DisplaySplash")
  local translate = GetTag({}, "translate") or false
  local allowInput = GetTag({}, "allowInput") or false
  local disableAbort = GetTag({}, "disableAbort") or false

  inMovie = StartMovie(splashMovie, translate, allowInput)
  local endTime = GetTimer() + (time or 0)

  if not inMovie then
    local overlay = GetTag({}, "splashoverlay") or Group({})
    if splashGraphic == nil or splashGraphic == "" then
      -- Nothing to show: take the splash modal down again.
      PopModal(id)
      return
    end
    MakeDialog({
      Bitmap({ name = "splashimage", image = splashGraphic, autoscale = true, overlay })
    })
    UpdateWindow()
    Pause(50)
    UpdateWindow()
    Pause(50)
  end

  if inMovie or ImageLoaded("splashimage") then
    while true do
      local m = WaitForMessage(1)
      if not inMovie and GetTimer() > endTime then
        DebugOut("timeout!")
        break
      end
      if m ~= nil then
        if m.type == kCloseWindow then
          DebugOut("message == kCloseWindow")
          break
        end
        if m.type == kModalClosed then
          if m.name == id then
            DebugOut("message == kModalClosed")
            break
          end
          gClosedWindows[m.name] = true
        end
        if m.type == kPressAnyKey and not disableAbort then
          break
        end
      end
      if inMovie and not IsMoviePlaying() then
        break
      end
    end
  end

  if inMovie then
    StopMovie()
  end
  PopModal(id)
end

---------------------------------------------------------------------------------------------
-- Other functions
---------------------------------------------------------------------------------------------

local function StringArgument(p)
  if p == nil then
    return ""
  end
  return tostring(p)
end

function GetString(id, p1, p2, p3, p4, p5)
  return _GetString(id, StringArgument(p1), StringArgument(p2), StringArgument(p3),
                    StringArgument(p4), StringArgument(p5))
end

function SetBitmap(name, image, scale)
  if scale == nil then
    scale = 1
  end
  _SetBitmap(name, image, scale)
end

function SetState(key, value)
  if type(value) == "boolean" then
    if value then value = 1 else value = 0 end
  end
  _SetState(tostring(key), tostring(value))
end

function RegisterHotkey(hotkey, buttonName)
  if hotkey and buttonName then
    _RegisterHotkey(hotkey, buttonName)
  end
end

-- Each closure keeps its own arguments (nils included), so a command queued for later runs with
-- the arguments it was made with.
function GetClosure(f, ...)
  local args = { ... }
  local count = select("#", ...)
  return function() return f(unpack(args, 1, count)) end
end

function Load(spec, t)
  if t == nil then
    t = ""
  end
  _Load(spec, t)
end

function Unload(spec, t)
  if t == nil then
    t = ""
  end
  _Unload(spec, t)
end

local delayedUnloads = {}

function DelayedUnload(spec, t)
  table.insert(delayedUnloads, { spec, t })
end

function Flush()
  local pending = delayedUnloads
  delayedUnloads = {}
  for _, entry in ipairs(pending) do
    Unload(entry[1], entry[2])
  end
end

---------------------------------------------------------------------------------------------
-- Key-frame commands (thisAnim is set by the animation player before it runs a command)
---------------------------------------------------------------------------------------------

function Gosub(timeline, keyframe)
  if thisAnim.stack == nil then
    thisAnim.stack = {}
  end
  table.insert(thisAnim.stack, thisAnim.current)
  thisAnim.switchtotimeline = timeline
  if keyframe ~= nil then
    thisAnim.jumpto = keyframe
  end
end

function Returnsub()
  local stack = thisAnim.stack
  local count = 0
  if stack ~= nil then
    count = #stack
  end
  if count == 0 then
    _ALERT("Error! Animation stack empty, but Returnsub() was called!")
    return
  end
  local r = stack[count]
  table.remove(stack, count)
  thisAnim.switchtotimeline = r.a
  thisAnim.jumpto = r.kf + 1
end

function GotoFrame(keyframe)
  thisAnim.jumpto = keyframe
end

function GotoTimeline(timeline, keyframe)
  thisAnim.timeline = timeline
  if keyframe ~= nil then
    thisAnim.jumpto = keyframe
  end
end

---------------------------------------------------------------------------------------------
-- Services this platform does not have
---------------------------------------------------------------------------------------------

function FB_SetState() end
function FB_GetScreenWidth() return 0 end
function FB_GetScreenHeight() return 0 end
function FB_GetTopModalWindow() return "" end
function IsModalWindowOpen() return false end
function GetModalWindowTime() return 0 end
function Facebook_PostNewsStream() end
function Facebook_PostPhoto() end
function Facebook_FriendList() end
function FBPauseAudio() end
function Facebook_TriggerMedalPopup() end
function Facebook_StartLogin() end
function Facebook_UpdateLogin() end
function Facebook_StopLogin() end
function Facebook_StartLogout() end
function Facebook_UpdateLogout() end
function Facebook_StopLogout() end
function Facebook_IsLoggedIn() end
function Facebook_IsVersionTwo() return false end
function Facebook_SaveCurrentUser() end
function Facebook_LogoutCurrentUser() end
function Facebook_RemoveRequest() end
function SetGlobalIntPreference() end
function GetGlobalIntPreference() return 0 end
function CommitQueuedSaves() end
)lua";

} // namespace

// The text has static storage, so the pointer stays valid for the whole run and the caller must
// not free it. RunWindowLibrary loads it together with oxWindowLibrarySize.
const char* oxWindowLibrarySource()
{
    return kWindowLibrarySource;
}

size_t oxWindowLibrarySize()
{
    // The source is declared as an array, so sizeof counts the whole text at compile time plus the
    // terminating zero, which the subtraction removes: "abc" would take 4 bytes and give 3.
    // Declared as a pointer, it would yield the pointer's size instead, and the Lua loader would
    // see only the first few characters.
    return sizeof(kWindowLibrarySource) - 1;
}

} // namespace VT51
