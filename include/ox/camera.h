// Cameras: named view matrices that model files define. A camera lives in its model file
// (ox/containerfile.h) and is found only through the file's look-ups; nothing here sets the
// renderer's view from it.
#pragma once

#include "ox/asset.h"
#include "ox/matrix.h"
#include "ox/str.h"

#include <memory>

namespace VtProtoBuf {
class Camera;
}

namespace VT51 {

class TCamera;
using TCameraPtr = std::shared_ptr<TCamera>;

class TCamera : public TAsset
{
    OX_CLASS(TCamera, TAsset)

    // A camera with that name and the identity view matrix.
    static TCameraPtr Create(const str& name);

    // Complete from construction on.
    explicit TCamera(const str& name) : mName(name) { SetStatus(kLoaded); }

    virtual const TMat4& GetViewMatrix() const = 0;
    // Stores a copy.
    virtual void SetViewMatrix(const TMat4& view) = 0;
    virtual void CopyToP3dCamera(VtProtoBuf::Camera& msg) const = 0;

    const str& GetName() const { return mName; }

private:
    str mName;
};

class TCameraImpl : public TCamera
{
    OX_CLASS(TCameraImpl, TCamera)

    // The camera of a model-file record. The base name is not used: cameras are not registered
    // with the asset manager. A record without a view matrix gives the all-zero matrix.
    static TCameraPtr Create(const str& baseName, const VtProtoBuf::Camera& msg);

    explicit TCameraImpl(const str& name) : TCamera(name) {}

    bool Process() override { return GetStatus() == kLoaded; }
    const TMat4& GetViewMatrix() const override { return mView; }
    void SetViewMatrix(const TMat4& view) override { mView = view; }
    void CopyToP3dCamera(VtProtoBuf::Camera& msg) const override;

private:
    TMat4 mView;
};

} // namespace VT51
