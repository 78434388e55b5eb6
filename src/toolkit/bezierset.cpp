/*
 * Builds a map from dotted names to curves by walking an element tree. Each element's folders are
 * read before its own curves, with the prefix growing on the way down, so where two definitions
 * give the same key the one read last wins. A reload marks all known names stale, reads again and
 * erases those that no curve claimed. Lookups go through TCurveName, which only borrows the
 * caller's text.
 */
#include "toolkit/bezierset.h"

#include <algorithm>
#include <cstring>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/curve_xml.h"

using VT51::str;
using VT51::TiXmlElement;

// The length is measured from mText, so mText must stay declared before mBytes. The text must
// outlive this object.
TCurveName::TCurveName(const char* name) : mText(name ? name : ""), mBytes(std::strlen(mText)) {}

bool TCurveNameOrder::operator()(const TCurveName& a, const TCurveName& b) const
{
    // Bytes are compared unsigned, so those from 0x80 up sort after ASCII instead of turning
    // negative.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const size_t common = std::min(a.Bytes(), b.Bytes());
    for (size_t i = 0; i < common; ++i)
    {
        const int ca = lower(static_cast<unsigned char>(a.Text()[i]));
        const int cb = lower(static_cast<unsigned char>(b.Text()[i]));
        if (ca != cb)
            return ca < cb;
    }
    // When the common bytes match, the shorter name comes first: "hud" before "hud.fly".
    return a.Bytes() < b.Bytes();
}

TBezierFunctionSet::TBezierFunctionSet(const str& path, const TiXmlElement* root) : mPath(path)
{
    Read(root);
}

void TBezierFunctionSet::Reload(const TiXmlElement* root)
{
    for (const auto& [name, curve] : mCurves)
        mStaleNames.insert(name);
    Read(root);
    // After a null root every name is still marked, so the set ends up empty.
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
    const unsigned count = curve_xml::ReadCount(element, "folder_count");
    if (count == 0)
        return;
    // The root call has depth 0, so curves directly in a folder 32 levels down still load; only
    // the folders inside it are skipped.
    if (depth >= curve_xml::kMaxFolderDepth)
    {
        VT51::oxWriteDbg(str::getFormatted("Warning: curve file %s: folders nested deeper than %d are skipped (%s)",
                                           mPath, curve_xml::kMaxFolderDepth, prefix));
        return;
    }
    for (const TiXmlElement* folder : curve_xml::NumberedChildren(element, "Folder", count))
    {
        if (!folder)
            continue;
        const str name = curve_xml::LowerName(folder);
        if (name.empty())
            continue;
        const str folderPrefix = prefix + name + ".";
        LoadFolders(folder, folderPrefix, depth + 1);
        LoadCurves(folder, folderPrefix);
    }
}

void TBezierFunctionSet::LoadCurves(const TiXmlElement* element, const str& prefix)
{
    const unsigned count = curve_xml::ReadCount(element, "count");
    for (const TiXmlElement* curve : curve_xml::NumberedChildren(element, "Curve", count))
    {
        if (!curve)
            continue;
        const str name = curve_xml::LowerName(curve);
        if (name.empty())
            continue;
        const str key = prefix + name;
        auto found = mCurves.find(key);
        if (found == mCurves.end())
        {
            mCurves.emplace(key, std::make_unique<TBezierFunction>(curve));
            continue;
        }
        // A later definition of the same name, or the same curve on a reload: read in place.
        found->second->load(curve);
        // Unmarking is what keeps the curve through a reload. During construction no name is
        // marked and this does nothing.
        mStaleNames.erase(key);
    }
}

void TBezierFunctionSet::updateMinMax()
{
    // A set without curves keeps these values, its minimum above its maximum, so a player over it
    // is complete at once.
    mMinArg = 100000.0f;
    mMaxArg = -100000.0f;
    for (const auto& [name, curve] : mCurves)
    {
        mMinArg = std::min(mMinArg, curve->getFirstSample().x);
        mMaxArg = std::max(mMaxArg, curve->getLastSample().x);
    }
}

const TBezierFunction* TBezierFunctionSet::getFunction(TCurveName name) const
{
    const auto found = mCurves.find(name);
    return found == mCurves.end() ? nullptr : found->second.get();
}

float TBezierFunctionSet::getValue(TCurveName name, float x, float fallback) const
{
    const TBezierFunction* curve = getFunction(name);
    return curve ? curve->getValue(x) : fallback;
}

float TBezierFunctionSet::getMaxArgDefined(TCurveName name) const
{
    const TBezierFunction* curve = getFunction(name);
    return curve ? curve->getLastSample().x : mMaxArg;
}
