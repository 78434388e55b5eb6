#include "shell/feedpoints.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "shell/feedregistry.h"

namespace {

TFeedRegistry<TFeedPointResolver>& Resolvers()
{
    static TFeedRegistry<TFeedPointResolver> resolvers;
    return resolvers;
}

} // namespace

void RegisterFeedPoint(const std::string& prefix, TFeedPointResolver resolver, const std::string& owner)
{
    Resolvers().Set(prefix, owner, std::move(resolver));
}

bool ResolveFeedPoint(const std::string& name, VT51::TPoint& point, std::string& error)
{
    const std::string* best = nullptr;
    const TFeedRegistry<TFeedPointResolver>::TEntries* resolvers = nullptr;
    for (const auto& [prefix, entries] : Resolvers().All())
        if (name.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > best->size()))
            best = &prefix, resolvers = &entries;
    std::string firstWhy;
    if (resolvers)
        for (auto resolver = resolvers->rbegin(); resolver != resolvers->rend(); ++resolver)
        {
            std::string why;
            if (resolver->value(name.substr(best->size()), point, why)) return true;
            if (firstWhy.empty()) firstWhy = why;
        }
    error = "no point is named \"@" + name + "\"" + (firstWhy.empty() ? "" : " (" + firstWhy + ")");
    return false;
}

bool ReadFeedNumber(const std::string& text, int& number)
{
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit((unsigned char)c); }))
        return false;
    number = std::atoi(text.c_str());
    return number > 0;
}

bool SplitFeedNumber(const std::string& text, std::string& name, int& number)
{
    size_t digits = text.size();
    while (digits > 0 && std::isdigit((unsigned char)text[digits - 1])) --digits;
    name = text.substr(0, digits);
    number = 1;
    return !name.empty() && (digits == text.size() || ReadFeedNumber(text.substr(digits), number));
}
