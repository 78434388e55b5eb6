/*
 * Reads the analytics game id and the named events with their parameter names from an XML file.
 * The id is checked before anything is stored, so a false answer leaves the caller's structure
 * untouched.
 */
#include "core/metrics/analytics_events.h"

#include "ox/xml.h"

namespace VT51 {

bool ReadAnalyticsEvents(const str& fileName, TAnalyticsEvents* out)
{
    TiXmlDocument document;
    document.LoadFile(fileName, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.FirstChildElement();
    if (!root)
        return false;
    const TiXmlElement* gameIdElement = root->FirstChildElement("gameid");
    if (!gameIdElement || !gameIdElement->GetText() || !*gameIdElement->GetText())
        return false;

    out->gameId = str(gameIdElement->GetText());
    // Events from an earlier read are dropped, not added to.
    out->events.clear();
    for (const TiXmlElement* event = root->FirstChildElement("event"); event;
         event = event->NextSiblingElement("event"))
    {
        const char* eventName = event->Attribute("name");
        if (!eventName || !*eventName)
            continue;
        std::vector<str> parameters;
        for (const TiXmlElement* parameter = event->FirstChildElement("parameter"); parameter;
             parameter = parameter->NextSiblingElement("parameter"))
        {
            const char* name = parameter->Attribute("name");
            if (name && *name)
                parameters.push_back(str(name));
        }
        // An event without named parameters is still kept, with an empty list, and repeated names
        // stay as separate entries.
        out->events.emplace_back(str(eventName), std::move(parameters));
    }
    return true;
}

} // namespace VT51
