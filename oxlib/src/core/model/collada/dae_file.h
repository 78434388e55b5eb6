// TDaeFile: the model file of a COLLADA document (".dae"). Made only by TContainerFile::Get;
// its Process reads the document once with TDAEModelParser and registers every contained
// asset under its contained-asset name. A document that could be read only in part still
// hands over and registers what was built, with load status 2.
#pragma once

#include "ox/containerfile.h"

namespace VT51 {

class TDaeFile : public TContainerFileImpl
{
    OX_CLASS(TDaeFile, TContainerFileImpl)

    explicit TDaeFile(const str& name) : mName(name) {}
    ~TDaeFile() override { Release(); }

    bool Process() override;
    const str& GetName() const override { return mName; }

private:
    str mName;
};

} // namespace VT51
