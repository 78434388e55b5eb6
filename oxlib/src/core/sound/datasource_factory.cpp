#include "ox/file.h"
#include "ox/sounddatasource.h"

namespace VT51 {

std::map<str, TSoundDataSourceBuilder*> TSoundDataSourceFactory::mBuilderMap;

void TSoundDataSourceFactory::Register(const str& extension, TSoundDataSourceBuilder* builder)
{
    mBuilderMap[extension] = builder;
}

str TSoundDataSourceFactory::FindSoundFile(const str& name)
{
    if (TFile::Exists(name))
        return name;
    for (const auto& [extension, builder] : mBuilderMap)
    {
        str probe = name + "." + extension;
        if (TFile::Exists(probe))
            return probe;
    }
    return str();
}

TSoundDataSourcePtr TSoundDataSourceFactory::Create(const str& name, bool streaming)
{
    int dot = name.find('.', str::StrFlag(str::kReverse));
    if (dot >= 0)
    {
        auto found = mBuilderMap.find(name.substr(dot + 1));
        if (found != mBuilderMap.end() && found->second)
            return found->second->Create(name, streaming);
    }
    // No extension of ours (a folder's dot, or none at all): the first registered kind whose
    // file lies beside the name decides; its builder finds that file itself.
    for (const auto& [extension, builder] : mBuilderMap)
    {
        if (builder && TFile::Exists(name + "." + extension))
            return builder->Create(name, streaming);
    }
    return nullptr;
}

} // namespace VT51
