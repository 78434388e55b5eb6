// The names under which compiled chunks are held, as weak references: a chunk stays cached only
// while someone keeps it. Safe from any thread.
#pragma once

#include <memory>

#include "ox/scriptcode.h"

namespace VT51::ScriptCodeCache {

// The live chunk registered under the name, or empty.
std::shared_ptr<TScriptCode> Find(const str& name);
// Registers the chunk under the name (replacing a previous entry).
void Add(const str& name, const std::shared_ptr<TScriptCode>& code);

} // namespace VT51::ScriptCodeCache
