#include "shell/feedpoints.h"

#include <map>

namespace {

std::map<std::string, TFeedPointResolver>& Resolvers()
{
    static std::map<std::string, TFeedPointResolver> resolvers;
    return resolvers;
}

} // namespace

void RegisterFeedPoint(const std::string& prefix, TFeedPointResolver resolver)
{
    Resolvers()[prefix] = std::move(resolver);
}

bool ResolveFeedPoint(const std::string& name, VT51::TPoint& point, std::string& error)
{
    const std::map<std::string, TFeedPointResolver>::value_type* best = nullptr;
    for (const auto& entry : Resolvers())
        if (name.compare(0, entry.first.size(), entry.first) == 0 && (!best || entry.first.size() > best->first.size()))
            best = &entry;
    std::string why;
    if (best && best->second(name.substr(best->first.size()), point, why)) return true;
    error = "no point is named \"@" + name + "\"" + (why.empty() ? "" : " (" + why + ")");
    return false;
}
