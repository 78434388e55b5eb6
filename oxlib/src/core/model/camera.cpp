#include "ox/camera.h"

#include "core/model/p3dconvert.h"

#include "model/proto/camera.pb.h"

namespace VT51 {

TCameraPtr TCamera::Create(const str& name)
{
    return std::make_shared<TCameraImpl>(name);
}

TCameraPtr TCameraImpl::Create(const str& /*baseName*/, const VtProtoBuf::Camera& msg)
{
    TMat4 view;
    // An absent matrix reads as the message default, whose rows are all zero.
    ReadMatFromProto(msg.viewmatrix(), view);
    TCameraPtr camera = TCamera::Create(str(msg.cameraname().c_str()));
    camera->SetViewMatrix(view);
    return camera;
}

void TCameraImpl::CopyToP3dCamera(VtProtoBuf::Camera& msg) const
{
    msg.set_cameraname(GetName().get_utf8());
    WriteMatToProto(mView, *msg.mutable_viewmatrix());
}

} // namespace VT51
