// The read-only, typed view through which a window reads its style: the Lua table that a dialog
// script wrote for it (type, name, position, pictures, texts, call-backs).
//
// A key missing from the window's own table is looked up in the current default style (the Lua
// global "gCurrentDefaultStyle") and then along that style's "parent" chain; the "parent" of the
// window's own table is never followed. A key set to false counts as found. A key absent
// everywhere gives the caller's default; a key present with a value of another type gives that
// value's conversion (empty text, 0, false, a colour of zeros), not the default. Every getter
// leaves the Lua stack as it found it.
//
//   void TMyWindow::Init(TWindowStyle& style)
//   {
//       mLabel = style.GetString("label", "");
//       mSpeed = style.GetNumber("speed", 1.0);
//       mTint = style.GetColor("color", TColor(1, 1, 1, 1));
//       if (TLuaFunction* command = style.GetFunction("command")) ... // the caller owns it
//   }
#pragma once

#include "ox/color.h"
#include "ox/str.h"

namespace VT51 {

class TLuaTable;
class TLuaFunction;

class TWindowStyle
{
public:
    // Views the table; the caller keeps (and later deletes) the handle. A null table reads
    // every key as absent.
    explicit TWindowStyle(TLuaTable* style);
    virtual ~TWindowStyle();

    str GetString(const str& key, const str& defaultValue) const;
    double GetNumber(const str& key, double defaultValue) const;
    bool GetBool(const str& key, bool defaultValue) const;
    // A table of red, green, blue, alpha (entries 1 to 4, each 0 to 1; a missing entry reads 0).
    TColor GetColor(const str& key, const TColor& defaultValue) const;
    // A new handle (the caller owns it) on the value found, whatever its type; null when absent.
    TLuaTable* GetTable(const str& key);
    TLuaFunction* GetFunction(const str& key) const;

    TLuaTable* GetStyleTable() const { return mStyle; }

protected:
    // Searches the key (own table, then, when allowed, the default style and its parents).
    // Found: true with the value pushed on the style's Lua state. Not found: false, the stack
    // unchanged.
    bool _GetTag(const char* key, bool allowDefaultStyle) const;

private:
    TLuaTable* mStyle;
};

} // namespace VT51
