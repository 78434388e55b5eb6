// Compiled Lua chunks, kept as assets so that a script file run again while its chunk is still
// held somewhere is not parsed again.
//
// A chunk is compiled from the file's Lua source (files holding precompiled chunks are refused)
// in a private Lua state and dumped to a standard Lua 5.1 binary chunk, which luaL_loadbuffer
// loads like source. Chunks are cached by file name (without flags) only while some holder keeps
// a shared pointer to them.
#pragma once

#include <cstdint>
#include <memory>

#include "ox/asset.h"
#include "ox/str.h"

namespace VT51 {

class TScriptCode : public TAsset
{
    OX_CLASS(TScriptCode, TAsset)

    // Copies the bytes of a compiled chunk; the asset is loaded from the start.
    TScriptCode(const void* bytes, uint32_t size);
    ~TScriptCode() override = default;

    // The compiled chunk of the Lua file `name` (flags after "?" are ignored): the cached one
    // while it is held, else compiled now and cached. Empty for an empty name or when the file
    // cannot be read or compiled; *error (when given) then receives the loader's or the
    // parser's message. The search path plays no part: the file is opened by its name.
    static std::shared_ptr<TScriptCode> Get(const str& name, const str& searchPath = str(), str* error = nullptr);

    const char* GetData() const { return mCode.get_utf8(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(mCode.bytes()); }

private:
    str mCode; // the chunk's bytes, zero bytes included
};

} // namespace VT51
