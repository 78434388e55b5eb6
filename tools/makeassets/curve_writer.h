// Writes a curve file (root "Curves") from key values per named curve: each curve passes
// through its keys with smooth anchors that never overshoot (flat at the ends and at every key
// where the values turn or hold).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace makeassets {

struct TNamedCurve
{
    std::string name;
    std::vector<std::pair<float, float>> keys; // (argument, value), arguments ascending
};

bool WriteCurveFile(const std::string& path, const std::vector<TNamedCurve>& curves);

} // namespace makeassets
