/*
 * Reads an asset tree and sets it against what texts name. The file readers give strings, the two
 * regex searches turn strings into sets of names or labels, and the resolver and the label check
 * tell which of those exist. Asset paths start at the root SourceTree chooses. Only the compiled
 * resource pattern is kept between calls.
 */
#include "support/asset_names.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "ox/platform.h"
#include "ox/stringtable.h"

namespace VT51::Testing {

namespace fs = std::filesystem;

fs::path SourceTree()
{
    const char* other = std::getenv("OX_TEST_ASSET_TREE");
    // A variable set to an empty string counts as not set.
    return other && *other ? fs::path(other) : fs::path(OX_TEST_SOURCE_DIR);
}

fs::path AssetsFolder()
{
    return SourceTree() / "assets";
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string InWorld(std::string name, const std::string& world)
{
    const std::string placeholder = "{world}";
    // Each search starts again from the front of the changed name, so the world's name must not
    // hold the placeholder itself.
    for (size_t at = name.find(placeholder); at != std::string::npos; at = name.find(placeholder))
        name.replace(at, placeholder.size(), world);
    return name;
}

fs::path ResolveAsset(const std::string& name, const std::string& world)
{
    // The bare name comes first, so a name with its extension finds itself; "ui/star" with both a
    // .png and a .jpg gives the .png.
    for (const char* extension : {"", ".png", ".jpg", ".xml", ".ogg"})
    {
        const fs::path file = AssetsFolder() / (InWorld(name, world) + extension);
        if (fs::is_regular_file(file))
            return file;
    }
    return {};
}

std::set<std::string> NamedResources(const std::string& text)
{
    // Braces are allowed in a path, so "{world}" stays in the name for InWorld to replace.
    static const std::regex kName(
        R"((?:^|[\s"'=])((?:restaurants|customers|ketta|helper1|chef|audio|common|ui|fx|cursor|config/curves)/[\w{}/.\-]+))");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kName); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

std::set<std::string> Captures(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

std::vector<std::string> LabelsWithoutText(const std::set<std::string>& labels)
{
    const TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    std::vector<std::string> missing;
    for (const std::string& label : labels)
        if (str text; !strings || !strings->Lookup(str(label.c_str()), &text))
            missing.push_back(label);
    return missing;
}

TPictureSize PngSize(const std::filesystem::path& file)
{
    // The signature (8 bytes), the header chunk's length and type (8), then width and height,
    // big-endian.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in)
        return {};
    // Widening to unsigned before the shift keeps a high first byte from overflowing int; bytes 0,
    // 0, 4, 0 give 1024.
    const auto word = [&header](int at) {
        return int(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   header[at + 3]);
    };
    return {word(16), word(20)};
}

} // namespace VT51::Testing
