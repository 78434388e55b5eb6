// Start-up settings: every child element of the settings file's root becomes a configuration
// entry (element name -> element text).
#include "ox/platform.h"
#include "ox/xml.h"

namespace VT51 {

bool TPlatform::LoadConfigFile(const str& fileName)
{
    TiXmlDocument document;
    if (!document.LoadFile(fileName, TIXML_ENCODING_UTF8)) return false;

    CheckCheatMode();
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) return true;
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const char* text = entry->GetText();
        SetConfig(entry->ValueStr(), str(text ? text : ""));
    }
    return true;
}

} // namespace VT51
