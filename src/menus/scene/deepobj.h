// TDeepObj: anything a menu scene draws (pictures, window holders, texts), ordered by depth.
// Scenes own their objects through lists of the concrete classes, so the base needs no virtual
// destructor; it is protected to keep deletion through the base out.
#pragma once

class TDeepObj
{
public:
    virtual float GetDeep() const = 0;
    virtual void Draw() = 0;

    // Smaller depths first. Equal depths compare equal, so a stable sort keeps them in the
    // order they were made in (the same on every run).
    static bool Less(const TDeepObj* a, const TDeepObj* b) { return a->GetDeep() < b->GetDeep(); }

protected:
    TDeepObj() = default;
    ~TDeepObj() = default;
    TDeepObj(const TDeepObj&) = delete;
    TDeepObj& operator=(const TDeepObj&) = delete;
};
