// TP3dFile: the model file of the engine's own ".p3d" format, one serialised P3dFile message.
// Made only by TContainerFile::Get; its reader builds the contained assets, whose factories
// register them with the asset manager themselves.
#pragma once

#include "ox/containerfile.h"

namespace VT51 {

class TP3dFile : public TContainerFileImpl
{
    OX_CLASS(TP3dFile, TContainerFileImpl)

    explicit TP3dFile(const str& name) : mName(name) {}
    ~TP3dFile() override { Release(); }

    // Reads the file (named without its flags) once: status 2 when it cannot be opened, read
    // whole or parsed; then builds animations, cameras, meshes, skins and models, each list in
    // file order. An element its factory refuses is left out and the file still loads.
    bool Process() override;
    const str& GetName() const override { return mName; }

private:
    str mName;
};

} // namespace VT51
