#include "toolkit/bezierset.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/curve_xml.h"

using VT51::str;
using VT51::TiXmlElement;

TBezierFunctionSet::TBezierFunctionSet(const str& path, const TiXmlElement* root) : mPath(path)
{
    Read(root);
}

void TBezierFunctionSet::Reload(const TiXmlElement* root)
{
    for (const auto& [name, curve] : mCurves)
        mStaleNames.insert(name);
    Read(root);
    for (const str& name : mStaleNames)
        mCurves.erase(name);
    mStaleNames.clear();
}

void TBezierFunctionSet::Read(const TiXmlElement* root)
{
    if (root)
    {
        LoadFolders(root, str(), 0);
        LoadCurves(root, str());
    }
    updateMinMax();
}

void TBezierFunctionSet::LoadFolders(const TiXmlElement* element, const str& prefix, int depth)
{
    const unsigned count = curveXml::ReadCount(element, "folder_count");
    if (count == 0) return;
    if (depth >= curveXml::kMaxFolderDepth)
    {
        VT51::oxWriteDbg(str::getFormatted("Warning: curve file %s: folders nested deeper than %d are skipped (%s)",
                                           mPath, curveXml::kMaxFolderDepth, prefix));
        return;
    }
    for (const TiXmlElement* folder : curveXml::NumberedChildren(element, "Folder", count))
    {
        if (!folder) continue;
        const str name = curveXml::LowerName(folder);
        if (name.empty()) continue;
        const str folderPrefix = prefix + name + ".";
        LoadFolders(folder, folderPrefix, depth + 1);
        LoadCurves(folder, folderPrefix);
    }
}

void TBezierFunctionSet::LoadCurves(const TiXmlElement* element, const str& prefix)
{
    const unsigned count = curveXml::ReadCount(element, "count");
    for (const TiXmlElement* curve : curveXml::NumberedChildren(element, "Curve", count))
    {
        if (!curve) continue;
        const str name = curveXml::LowerName(curve);
        if (name.empty()) continue;
        const str key = prefix + name;
        auto found = mCurves.find(key);
        if (found == mCurves.end())
        {
            mCurves.emplace(key, std::make_unique<TBezierFunction>(curve));
            continue;
        }
        // A later definition of the same name, or the same curve on a reload: read in place.
        found->second->load(curve);
        mStaleNames.erase(key);
    }
}

void TBezierFunctionSet::updateMinMax()
{
    mMinArg = 100000.0f;
    mMaxArg = -100000.0f;
    for (const auto& [name, curve] : mCurves)
    {
        mMinArg = std::min(mMinArg, curve->getFirstSample().x);
        mMaxArg = std::max(mMaxArg, curve->getLastSample().x);
    }
}

const TBezierFunction* TBezierFunctionSet::getFunction(const str& name) const
{
    // Names in code are lower case as a rule: only a miss pays for lowering the name.
    auto found = mCurves.find(name);
    if (found != mCurves.end()) return found->second.get();
    str lowered(name);
    lowered.downcase();
    found = mCurves.find(lowered);
    return found == mCurves.end() ? nullptr : found->second.get();
}

float TBezierFunctionSet::getValue(const str& name, float x, float fallback) const
{
    const TBezierFunction* curve = getFunction(name);
    return curve ? curve->getValue(x) : fallback;
}

float TBezierFunctionSet::getMaxArgDefined(const str& name) const
{
    const TBezierFunction* curve = getFunction(name);
    return curve ? curve->getLastSample().x : mMaxArg;
}
