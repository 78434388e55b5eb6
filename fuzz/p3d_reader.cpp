// Arbitrary bytes read as a model file of the engine's own format (".p3d") through a memory
// file; whatever it builds is then posed (model_file_use.h). Bytes that do not parse, or
// records the factories refuse, may fail the load, never crash it.
#include <cstdint>

#include "core/model/p3dfile.h"
#include "model_file_use.h"
#include "ox/assetmanager.h"
#include "ox/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VT51::TAssetManager manager; // contents register with it, and models find them there
    const VT51::str name("fuzz/model.p3d");
    VT51::TFile::AddMemoryFile(name, data ? data : reinterpret_cast<const uint8_t*>(""), unsigned(size));
    {
        auto file = std::make_shared<VT51::TP3dFile>(name);
        file->Process();
        fuzz::PoseEverySkin(*file);
    }
    VT51::TFile::AddMemoryFile(name, nullptr, 0);
    manager.ReleaseAssets();
    return 0;
}
