/*
 * Maps names to weak references of compiled script chunks, with one mutex held through each whole
 * lookup or registration.
 */
#include "core/script/scriptcode_cache.h"

#include <map>
#include <mutex>

namespace VT51::ScriptCodeCache {

namespace {

std::mutex sLock;

// Callers hold sLock for as long as they use the returned reference.
std::map<str, std::weak_ptr<TScriptCode>>& Entries()
{
    static std::map<str, std::weak_ptr<TScriptCode>> entries;
    return entries;
}

} // namespace

std::shared_ptr<TScriptCode> Find(const str& name)
{
    std::lock_guard<std::mutex> lock(sLock);
    auto found = Entries().find(name);
    if (found == Entries().end())
        return nullptr;
    // Locking once, before the expiry test, gives an owner that keeps the chunk alive until the
    // caller has it.
    std::shared_ptr<TScriptCode> code = found->second.lock();
    if (!code)
        Entries().erase(found); // expired: keep the map small
    return code;
}

void Add(const str& name, const std::shared_ptr<TScriptCode>& code)
{
    std::lock_guard<std::mutex> lock(sLock);
    Entries()[name] = code;
}

} // namespace VT51::ScriptCodeCache
