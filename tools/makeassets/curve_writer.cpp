#include "curve_writer.h"

#include <cstdio>
#include <fstream>

namespace makeassets {

namespace {

std::string Pair(float x, float y)
{
    char text[64];
    // Adding 0 turns -0 into 0, which reads better in the file.
    std::snprintf(text, sizeof text, "%g %g", x + 0.0f, y + 0.0f);
    return text;
}

// The slope at key i: 0 at the ends and where the values turn or hold; else the slope
// between the two neighbours.
float KeySlope(const std::vector<std::pair<float, float>>& keys, size_t i)
{
    if (i == 0 || i + 1 >= keys.size())
        return 0.0f;
    const float before = keys[i].second - keys[i - 1].second;
    const float after = keys[i + 1].second - keys[i].second;
    if (before * after <= 0.0f)
        return 0.0f;
    return (keys[i + 1].second - keys[i - 1].second) / (keys[i + 1].first - keys[i - 1].first);
}

void WriteCurve(std::ofstream& out, const TNamedCurve& curve, size_t number)
{
    const auto& keys = curve.keys;
    out << "  <Curve" << number << " name=\"" << curve.name << "\" point_count=\"" << keys.size()
        << "\" left_extension=\"Constant\" right_extension=\"Constant\">\n";
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const float slope = KeySlope(keys, i);
        // Anchors reach a third of the way to the neighbouring keys.
        const float left = i > 0 ? (keys[i].first - keys[i - 1].first) / 3.0f : 0.0f;
        const float right = i + 1 < keys.size() ? (keys[i + 1].first - keys[i].first) / 3.0f : 0.0f;
        out << "    <Point" << i + 1 << " position=\"" << Pair(keys[i].first, keys[i].second) << "\" left_anchor=\""
            << Pair(-left, -left * slope) << "\" right_anchor=\"" << Pair(right, right * slope) << "\"/>\n";
    }
    out << "  </Curve" << number << ">\n";
}

} // namespace

bool WriteCurveFile(const std::string& path, const std::vector<TNamedCurve>& curves)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<Curves count=\"" << curves.size() << "\">\n";
    for (size_t i = 0; i < curves.size(); ++i)
        WriteCurve(out, curves[i], i + 1);
    out << "</Curves>\n";
    return bool(out);
}

} // namespace makeassets
