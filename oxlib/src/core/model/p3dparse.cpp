/*
 * Parses a model file from memory in stages, each with its own debug message, so that a refused
 * file can be told apart as oversized, damaged, wrongly ended or incomplete.
 */
#include "core/model/p3dparse.h"

#include "ox/oxos.h"
#include "ox/str.h"

#include <google/protobuf/io/coded_stream.h>

#include <climits>

namespace VT51 {

bool ParseP3dFile(const void* data, std::size_t size, VtProtoBuf::P3dFile& file)
{
    file.Clear();
    // The stream takes its size as an int, so a larger value would not survive the cast below.
    if (size > static_cast<std::size_t>(INT_MAX))
    {
        oxWriteDbg("ParseP3dFile: model file too large");
        return false;
    }
    google::protobuf::io::CodedInputStream input(static_cast<const uint8_t*>(data), static_cast<int>(size));
    input.SetRecursionLimit(kP3dNestingLimit);
    // The partial merge does not check required fields, which lets the later test name the missing
    // ones.
    if (!file.MergePartialFromCodedStream(&input))
    {
        oxWriteDbg("ParseP3dFile: the model file is damaged or nested too deeply");
        return false;
    }
    if (!input.ConsumedEntireMessage())
    {
        oxWriteDbg("ParseP3dFile: the model file does not end where its data ends");
        return false;
    }
    if (!file.IsInitialized())
    {
        oxWriteDbg(str("ParseP3dFile: the model file lacks required fields: ") +
                   file.InitializationErrorString().c_str());
        return false;
    }
    return true;
}

} // namespace VT51
