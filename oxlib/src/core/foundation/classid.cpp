#include "ox/classid.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "ox/oxos.h"

namespace VT51 {
namespace {

struct TClassEntry
{
    std::string typeName;
    TDynamicCreateFn factory = nullptr;
};

// Classes register lazily from ClassId, possibly on the loader thread, so the tables sit behind one lock.
struct TRegistry
{
    std::mutex lock;
    std::map<TClassId, TClassEntry> byId;
    std::map<std::string, TClassId> byName;
};

TRegistry& Registry()
{
    static TRegistry* sRegistry = new TRegistry; // never destroyed: ids may be asked for during static teardown
    return *sRegistry;
}

__attribute__((format(printf, 1, 2))) void WriteDbgLine(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    oxWriteDbg(line);
}

} // namespace

namespace oxClassRegistry {

TClassId Register(const char* typeName, TDynamicCreateFn factory)
{
    const TClassId id = reinterpret_cast<TClassId>(factory);
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.byId[id] = TClassEntry{typeName, factory};
    // Two classes of the same written name (in different namespaces) cannot both be found by name; the first
    // keeps it.
    registry.byName.emplace(typeName, id);
    return id;
}

bool RegisterName(const char* name, TClassId id)
{
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    if (!name || registry.byId.find(id) == registry.byId.end())
    {
        WriteDbgLine("ERROR: cannot register class name '%s': unknown class id %lld", name ? name : "",
                     static_cast<long long>(id));
        return false;
    }
    auto [where, added] = registry.byName.emplace(name, id);
    if (!added && where->second != id)
    {
        WriteDbgLine("ERROR: class name '%s' already names another class (id %lld)", name,
                     static_cast<long long>(where->second));
        return false;
    }
    return true;
}

TClassId FindId(const char* name)
{
    if (!name)
        return 0;
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? 0 : found->second;
}

TOxObject* Create(TClassId id)
{
    TDynamicCreateFn factory = nullptr;
    {
        TRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        auto found = registry.byId.find(id);
        if (found != registry.byId.end())
            factory = found->second.factory;
    }
    if (!factory)
    {
        // Either a class without a factory (abstract) or a number that is no class id at all.
        WriteDbgLine("Warning: cannot create an object from class id %lld: no factory", static_cast<long long>(id));
        return nullptr;
    }
    return factory();
}

} // namespace oxClassRegistry

namespace oxClassIdDetail {

TOxObject* CreateOfKind(TClassId id, TClassId kind, const char* kindName)
{
    TOxObject* object = oxClassRegistry::Create(id);
    if (object && !object->IsKindOf(kind))
    {
        WriteDbgLine("ERROR: class id %lld does not name a kind of %s", static_cast<long long>(id), kindName);
        delete object;
        return nullptr;
    }
    return object;
}

} // namespace oxClassIdDetail
} // namespace VT51
