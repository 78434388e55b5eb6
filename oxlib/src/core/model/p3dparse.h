// The whole-file parse of a ".p3d" model file: the file is exactly one serialised P3dFile.
#pragma once

#include "model/proto/p3dfile.pb.h"

#include <cstddef>

namespace VT51 {

// Embedded messages may nest this many levels below the root; deeper files are refused.
constexpr int kP3dNestingLimit = 64;

// Clears file and merges the bytes into it. Answers false (with a debug line) when a value is
// cut short, the nesting is too deep, the data ends on an end-group tag instead of its end, or
// a required field is missing anywhere; the file then holds whatever was read.
bool ParseP3dFile(const void* data, std::size_t size, VtProtoBuf::P3dFile& file);

} // namespace VT51
