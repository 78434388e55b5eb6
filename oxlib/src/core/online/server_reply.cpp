/*
 * Repairs ill-formed UTF-8 both before parsing and again in each text taken from the parsed
 * document. The second pass is needed because the parser expands character references only after
 * the first.
 */
#include "core/online/server_reply.h"

#include <string>

#include "ox/utf8.h"
#include "ox/xml.h"

namespace VT51 {

namespace {
str MakeStr(const std::string& bytes)
{
    return bytes.empty() ? str() : str(bytes.data(), int(bytes.size()));
}
} // namespace

bool ParseServerReply(TiXmlDocument& document, const char* bytes, size_t length)
{
    return document.Parse(MakeStr(oxUtf8::replace_ill_formed(bytes, length)), TIXML_ENCODING_UTF8);
}

str ReplyText(const char* text)
{
    if (!text)
        return str();
    return MakeStr(oxUtf8::replace_ill_formed(text, std::char_traits<char>::length(text)));
}

str ReplyAttribute(const TiXmlElement* element, const char* name)
{
    return ReplyText(element->Attribute(name));
}

} // namespace VT51
