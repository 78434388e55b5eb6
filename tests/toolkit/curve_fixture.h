// Curve-file texts for the curve tests: a curve element from its points and attributes, and a
// parsed document to read it from.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/xml.h"

namespace toolkit_test {

// <Curve1 name=... point_count=n attributes><Point1 position="x y" .../>...</Curve1>; each
// point is "x y" or a full attribute list starting with "position=".
inline std::string CurveElement(const std::string& name, const std::vector<std::string>& points,
                                const std::string& attributes = "", int number = 1)
{
    std::string xml = "<Curve" + std::to_string(number) + " name='" + name + "' point_count='" +
                      std::to_string(points.size()) + "' " + attributes + ">";
    for (size_t i = 0; i < points.size(); ++i)
    {
        const std::string& point = points[i];
        const std::string body = point.rfind("position=", 0) == 0 ? point : "position='" + point + "'";
        xml += "<Point" + std::to_string(i + 1) + " " + body + "/>";
    }
    return xml + "</Curve" + std::to_string(number) + ">";
}

// A parsed document kept alive with the test.
class TParsedXml
{
public:
    explicit TParsedXml(const std::string& text) { EXPECT_TRUE(mDocument.Parse(text.c_str())) << text; }
    const VT51::TiXmlElement* Root() const { return mDocument.RootElement(); }

private:
    VT51::TiXmlDocument mDocument;
};

} // namespace toolkit_test
