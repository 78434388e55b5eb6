// Start-up settings: every child element of the settings file's root becomes a configuration
// entry (element name -> element text).
#include "ox/platform.h"
#include "ox/oxos.h"
#include "ox/xml.h"

namespace VT51 {

bool TPlatform::LoadConfigFile(const str& fileName)
{
    TiXmlDocument document;
    if (!document.LoadFile(fileName, TIXML_ENCODING_UTF8))
    {
        // A game may ship without a settings file, so a file that cannot be opened stays quiet;
        // one that is there but does not parse would silently lose every setting in it.
        if (document.ErrorId() != TiXmlBase::TIXML_ERROR_OPENING_FILE)
        {
            oxWriteDbg(str::getFormatted("Warning: settings file %s could not be read: %s (line %d, column %d)",
                                         fileName, str(document.ErrorDesc()), document.ErrorRow(),
                                         document.ErrorCol()));
        }
        return false;
    }

    CheckCheatMode();
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return true;
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        const char* text = entry->GetText();
        SetConfig(entry->ValueStr(), str(text ? text : ""));
    }
    return true;
}

} // namespace VT51
