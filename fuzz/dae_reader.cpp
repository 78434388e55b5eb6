// Arbitrary text read as a COLLADA model file (".dae") through the file layer; whatever it
// builds is then posed (model_file_use.h). A damaged document may fail to load, never crash.
#include "core/model/collada/dae_file.h"
#include "model_file_use.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ReadAndPose<VT51::TDaeFile>("fuzz/model.dae", data, size);
    return 0;
}
