// An XML text parsed for a test; its root element stays valid for the object's life.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ox/xml.h"

namespace kitchen_test {

class TParsedXml
{
public:
    explicit TParsedXml(const std::string& text) { EXPECT_TRUE(mDocument.Parse(text.c_str())) << text; }
    VT51::TiXmlElement* Root() { return mDocument.RootElement(); }

private:
    VT51::TiXmlDocument mDocument;
};

} // namespace kitchen_test
