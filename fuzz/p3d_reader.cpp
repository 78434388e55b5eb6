// Arbitrary bytes read as a model file of the engine's own format (".p3d") through a memory
// file; whatever it builds is then posed (model_file_use.h). Bytes that do not parse, or
// records the factories refuse, may fail the load, never crash it.
#include "core/model/p3dfile.h"
#include "model_file_use.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ReadAndPose<VT51::TP3dFile>("fuzz/model.p3d", data, size);
    return 0;
}
