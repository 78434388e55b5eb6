// TBezierFunctionSet: every curve of one curve file, addressed by dotted lower-case names: a
// curve "Fly" in a folder "Items" inside a folder "Hud" is "hud.items.fly". The set knows the
// smallest first and the largest last argument over its curves.
//
//   <Curves folder_count="1" count="1">
//     <Folder1 name="Hud" count="1"><Curve1 name="Fly" .../></Folder1>
//     <Curve1 name="alpha" .../>
//   </Curves>
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>

#include "ox/str.h"
#include "toolkit/bezierfunction.h"

// A curve name as looked up: the bytes of an engine string or of a C string, without a copy, so
// that a lookup by a literal or by a name in any case costs no allocation.
class TCurveName
{
public:
    TCurveName(const VT51::str& name) : mText(name.get_utf8()), mBytes(size_t(name.bytes())) {}
    TCurveName(const char* name);

    const char* Text() const { return mText; }
    size_t Bytes() const { return mBytes; }

private:
    const char* mText;
    size_t mBytes;
};

// Curve names ordered ignoring ASCII case: the stored names are lower case (so they keep their
// byte order), and a name in any case finds its curve.
struct TCurveNameOrder
{
    using is_transparent = void;
    bool operator()(const TCurveName& a, const TCurveName& b) const;
};

class TBezierFunctionSet
{
public:
    using TCurves = std::map<VT51::str, std::unique_ptr<TBezierFunction>, TCurveNameOrder>;

    // Reads the curves below the root element of the curve file at path.
    TBezierFunctionSet(const VT51::str& path, const VT51::TiXmlElement* root);
    virtual ~TBezierFunctionSet() = default;

    // Reads the re-read file's root again: curves keep their identity, new ones are added and
    // those gone from the file are deleted.
    void Reload(const VT51::TiXmlElement* root);

    // The named curve's value at x, or the fallback when the set has no curve of that name.
    float getValue(TCurveName name, float x, float fallback) const;
    // The named curve's last argument, or the set's largest when it has no curve of that name.
    float getMaxArgDefined(TCurveName name) const;
    // The curve of that name (any case), or null.
    const TBezierFunction* getFunction(TCurveName name) const;

    const TCurves& getCurves() const { return mCurves; }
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
    TCurves mCurves;
    std::set<VT51::str> mStaleNames;
};
