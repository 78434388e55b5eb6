// TBezierFunctionUnion: a player over one curve set. Start puts its time at the set's first
// argument; each Advance moves it on by a frame step (a looping player wraps once per call);
// getValue reads any curve of the set at the current time.
//
//   std::unique_ptr<TBezierFunctionUnion> fade(TResourceManager::GetInstance()->GetBezierUnion(path));
//   fade->Start(false);
//   every frame: fade->Advance(step); alpha = fade->getValue("alpha", 1.0f);
#pragma once

#include "ox/str.h"
#include "toolkit/bezierset.h"

class TBezierFunctionUnion
{
public:
    // Plays the set the resource manager holds for the path ("{world}" replaced).
    explicit TBezierFunctionUnion(const VT51::str& path);
    // Plays the set (not owned; it must outlive the player). A player without a set is
    // complete at once and answers every default.
    explicit TBezierFunctionUnion(const TBezierFunctionSet* set) : mSet(set) {}
    virtual ~TBezierFunctionUnion() = default;

    void Start(bool loop);
    void Advance(float step);
    bool IsComplete() const;
    float getValue(TCurveName name, float fallback) const;

    float GetTime() const { return mTime; }
    const TBezierFunctionSet* GetSet() const { return mSet; }

private:
    float mTime = 0.0f;
    const TBezierFunctionSet* mSet = nullptr;
    bool mLoop = false;
};
