// The Lua names of the window script's engine functions, bound through the direct-call binding
// in the order the window library and the game's scripts have always seen them.
#include <lua.hpp>

#include "ox/luabind.h"
#include "ox/windowscript.h"

namespace VT51 {

// Fills the script's Lua state with global functions, one bind call per name. Scripts find a
// function by the quoted name alone, so a member can be renamed in C++ without touching them,
// while a changed string breaks the scripts that call it. mState must already hold the Lua state,
// as every push goes to it.
void TWindowScript::BindFunctions()
{
    lua_State* L = mState;
    using T = TWindowScript;
    // The push step is passed as a callable, so oxLuaBindGlobal gets the name together with the
    // code that pushes the closure. The lambdas below capture by reference, L included, so they
    // are valid only while this function runs and must not be kept for later.
    auto bind = [L](const char* name, auto push) { oxLuaBindGlobal(L, name, push); };

    // The closure is given this object's address along with the member, so the script object must
    // outlive any Lua code that can still call these names.
    bind("RandRange", [&] { lua_pushdirectclosure(L, this, &T::RandRange, 0); });
    bind("RandFloat", [&] { lua_pushdirectclosure(L, this, &T::RandFloat, 0); });
    bind("LoaderReset", [&] { lua_pushdirectclosure(L, this, &T::LoaderReset, 0); });
    bind("_Load", [&] { lua_pushdirectclosure(L, this, &T::Load, 0); });
    bind("_Unload", [&] { lua_pushdirectclosure(L, this, &T::Unload, 0); });
    bind("PostCreate", [&] { lua_pushdirectclosure(L, this, &T::PostChildCreate, 0); });
    bind("GetLabel", [&] { lua_pushdirectclosure(L, this, &T::GetLabel, 0); });
    bind("_RegisterHotkey", [&] { lua_pushdirectclosure(L, this, &T::RegisterHotkey, 0); });
    bind("SetLabel", [&] { lua_pushdirectclosure(L, this, &T::SetLabel, 0); });
    // A direct closure suits a member with ordinary C++ parameters: TagHotKey takes three strings
    // and returns one, and the binding converts between those and Lua values.
    bind("TagHotKey", [&] { lua_pushdirectclosure(L, this, &T::TagHotKey, 0); });
    bind("_SetBitmap", [&] { lua_pushdirectclosure(L, this, &T::SetBitmap, 0); });
    bind("SetPosition", [&] { lua_pushdirectclosure(L, this, &T::SetPosition, 0); });
    bind("PlaySound", [&] { lua_pushdirectclosure(L, this, &T::PlaySoundW, 0); });
    bind("SetCommand", [&] { lua_pushfunctorclosureex(L, this, &T::SetCommand, 0); });
    // This form is for members that take the lua_State themselves and return the number of results
    // they pushed. StripKeyFromLabel uses it to hand back two values, the label and the key.
    bind("StripKeyFromLabel", [&] { lua_pushfunctorclosureex(L, this, &T::StripKeyFromLabel, 0); });
    bind("SetWindowName", [&] { lua_pushdirectclosure(L, this, &T::SetWindowName, 0); });
    bind("FillRect", [&] { lua_pushdirectclosure(L, this, &T::FillRect, 0); });
    bind("GetTimer", [&] { lua_pushdirectclosure(L, this, &T::GetTimer, 0); });
    bind("GetConfig", [&] { lua_pushdirectclosure(L, this, &T::GetConfig, 0); });
    bind("IsEnabled", [&] { lua_pushdirectclosure(L, this, &T::IsEnabled, 0); });
    bind("DoSelectLayer", [&] { lua_pushdirectclosure(L, this, &T::SelectLayer, 0); });
    bind("SetWindowVisible", [&] { lua_pushdirectclosure(L, this, &T::SetWindowVisible, 0); });
    bind("GetButtonToggleState", [&] { lua_pushdirectclosure(L, this, &T::GetButtonToggleState, 0); });
    bind("SetButtonToggleState", [&] { lua_pushdirectclosure(L, this, &T::SetButtonToggleState, 0); });
    bind("PopWindow", [&] { lua_pushdirectclosure(L, this, &T::PopWindow, 0); });
    // The Lua name differs from the member here, as it does for DoPopModal and GenericCreate
    // below, so trace a script's call by the string.
    bind("RealSetFocus", [&] { lua_pushdirectclosure(L, this, &T::SetFocus, 0); });
    bind("StringToClipboard", [&] { lua_pushdirectclosure(L, this, &T::StringToClipboard, 0); });
    bind("UpdateWindow", [&] { lua_pushdirectclosure(L, this, &T::UpdateWindow, 0); });
    bind("PushModal", [&] { lua_pushdirectclosure(L, this, &T::PushModal, 0); });
    bind("ClearModalChildren", [&] { lua_pushdirectclosure(L, this, &T::ClearModalChildren, 0); });
    bind("GetWindowDepth", [&] { lua_pushdirectclosure(L, this, &T::GetWindowDepth, 0); });
    bind("DropEmptyModal", [&] { lua_pushdirectclosure(L, this, &T::DropEmptyModal, 0); });
    bind("DoPopModal", [&] { lua_pushdirectclosure(L, this, &T::PopModal, 0); });
    bind("HandleGetMessage", [&] { lua_pushfunctorclosureex(L, this, &T::HandleGetMessage, 0); });
    bind("GenericCreate", [&] { lua_pushdirectclosure(L, this, &T::CreateCustomWindow, 0); });
    // The one entry bound without an object: oxCreateNamedMessage is not a member, so only its
    // address is passed.
    bind("CreateNamedMessage", [&] { lua_pushdirectclosure(L, &oxCreateNamedMessage, 0); });
    bind("CreateCloseMessage", [&] { lua_pushdirectclosure(L, this, &T::CreateCloseMessage, 0); });
    bind("PostMessage", [&] { lua_pushfunctorclosureex(L, this, &T::PostWindowMessage, 0); });
    bind("PostMessageToParent", [&] { lua_pushfunctorclosureex(L, this, &T::PostWindowMessageToParent, 0); });
    bind("_GetString", [&] { lua_pushdirectclosure(L, this, &T::LookupString, 0); });
    bind("_StartMovie", [&] { lua_pushdirectclosure(L, this, &T::StartMovie, 0); });
    bind("_IsMoviePlaying", [&] { lua_pushdirectclosure(L, this, &T::IsMoviePlaying, 0); });
    bind("IsMovieReady", [&] { lua_pushdirectclosure(L, this, &T::IsMovieReady, 0); });
    bind("StopMovie", [&] { lua_pushdirectclosure(L, this, &T::StopMovie, 0); });
    bind("_GetMovieVariable", [&] { lua_pushdirectclosure(L, this, &T::GetMovieVariable, 0); });
    bind("_SetMovieVariable", [&] { lua_pushdirectclosure(L, this, &T::SetMovieVariable, 0); });
    bind("ImageLoaded", [&] { lua_pushdirectclosure(L, this, &T::ImageLoaded, 0); });
    bind("DestroyWindow", [&] { lua_pushdirectclosure(L, this, &T::DestroyWindow, 0); });
    bind("DoFitToChildren", [&] { lua_pushdirectclosure(L, this, &T::FitToChildren, 0); });
}

} // namespace VT51
