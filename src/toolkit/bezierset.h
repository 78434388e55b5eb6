// TBezierFunctionSet: every curve of one curve file, addressed by dotted lower-case names: a
// curve "Fly" in a folder "Items" inside a folder "Hud" is "hud.items.fly". The set knows the
// smallest first and the largest last argument over its curves.
//
//   <Curves folder_count="1" count="1">
//     <Folder1 name="Hud" count="1"><Curve1 name="Fly" .../></Folder1>
//     <Curve1 name="alpha" .../>
//   </Curves>
#pragma once

#include <map>
#include <memory>
#include <set>

#include "ox/str.h"
#include "toolkit/bezierfunction.h"

class TBezierFunctionSet
{
public:
    // Reads the curves below the root element of the curve file at path.
    TBezierFunctionSet(const VT51::str& path, const VT51::TiXmlElement* root);
    virtual ~TBezierFunctionSet() = default;

    // Reads the re-read file's root again: curves keep their identity, new ones are added and
    // those gone from the file are deleted.
    void Reload(const VT51::TiXmlElement* root);

    // The named curve's value at x, or the fallback when the set has no curve of that name.
    float getValue(const VT51::str& name, float x, float fallback) const;
    // The named curve's last argument, or the set's largest when it has no curve of that name.
    float getMaxArgDefined(const VT51::str& name) const;
    // The curve of that name (any case), or null.
    const TBezierFunction* getFunction(const VT51::str& name) const;

    const std::map<VT51::str, std::unique_ptr<TBezierFunction>>& getCurves() const { return mCurves; }
    float getMinArg() const { return mMinArg; }
    float getMaxArg() const { return mMaxArg; }
    size_t getCurveCount() const { return mCurves.size(); }
    const VT51::str& getPath() const { return mPath; }

private:
    void Read(const VT51::TiXmlElement* root);
    void LoadFolders(const VT51::TiXmlElement* element, const VT51::str& prefix, int depth);
    void LoadCurves(const VT51::TiXmlElement* element, const VT51::str& prefix);
    void updateMinMax();

    VT51::str mPath;
    float mMinArg = 100000.0f;
    float mMaxArg = -100000.0f;
    std::map<VT51::str, std::unique_ptr<TBezierFunction>> mCurves;
    std::set<VT51::str> mStaleNames;
};
