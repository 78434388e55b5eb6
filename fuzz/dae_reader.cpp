// Arbitrary text read as a COLLADA model file (".dae") through the file layer; whatever it
// builds is then posed (model_file_use.h). A damaged document may fail to load, never crash.
#include <cstdint>

#include "core/model/collada/dae_file.h"
#include "model_file_use.h"
#include "ox/assetmanager.h"
#include "ox/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VT51::TAssetManager manager; // contents and textures register with it
    const VT51::str name("fuzz/model.dae");
    VT51::TFile::AddMemoryFile(name, data ? data : reinterpret_cast<const uint8_t*>(""), unsigned(size));
    {
        auto file = std::make_shared<VT51::TDaeFile>(name);
        file->Process();
        fuzz::PoseEverySkin(*file);
    }
    VT51::TFile::AddMemoryFile(name, nullptr, 0);
    manager.ReleaseAssets(); // drops the entries of what died
    return 0;
}
