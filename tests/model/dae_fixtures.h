// COLLADA fixtures: the hand-written documents of tests/model/data, builders for the small
// documents the reader tests need (a source, a geometry with one primitive element, the whole
// document around them), and a reader run on a text.
#pragma once

#include "core/model/collada/dae_parser.h"
#include "ox/assetmanager.h"
#include "ox/model.h"
#include "ox/xml_std.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace VT51::test {

// A file of tests/model/data ("strip.dae", "textures/Wood.png").
inline std::string ReadDaeData(const std::string& name)
{
    std::ifstream in(std::string(OX_TEST_SOURCE_DIR) + "/tests/model/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A comma-decimal locale for the numbers of the C library while the object lives, compiled from
// the system's locale sources into a scratch folder; not active when none can be made here.
class TCommaDecimalLocale
{
public:
    TCommaDecimalLocale()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ox_dae_locale";
        std::filesystem::create_directories(folder);
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (!std::filesystem::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC") && std::system(command.c_str()) != 0)
            return;
        setenv("LOCPATH", folder.c_str(), 1);
        mActive = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~TCommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    TCommaDecimalLocale(const TCommaDecimalLocale&) = delete;
    TCommaDecimalLocale& operator=(const TCommaDecimalLocale&) = delete;
    bool Active() const { return mActive; }

private:
    bool mActive = false;
};

// <COLLADA> around the body, with a unit element when meter is given.
inline std::string Collada(const std::string& body, const std::string& meter = "")
{
    std::string asset = meter.empty() ? "" : "<asset><unit meter=\"" + meter + "\"/></asset>";
    return "<?xml version=\"1.0\"?><COLLADA version=\"1.4.1\">" + asset + body + "</COLLADA>";
}

// A float source over its own array, whose count is the number of values unless given: params are "name:type" ("X:float", ":float" unnamed).
constexpr int kCountValues = -1000000;

inline std::string FloatSource(const std::string& id, const std::string& values, int count, int stride,
                               const std::vector<std::string>& params, int valueCount = kCountValues)
{
    if (valueCount == kCountValues)
    {
        std::istringstream in(values);
        valueCount = int(std::distance(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()));
    }
    std::string out = "<source id=\"" + id + "\"><float_array id=\"" + id + "-array\" count=\"" +
                      std::to_string(valueCount) + "\">" + values +
                      "</float_array><technique_common><accessor source=\"#" + id + "-array\" count=\"" +
                      std::to_string(count) + "\" stride=\"" + std::to_string(stride) + "\">";
    for (const std::string& param : params)
    {
        const size_t colon = param.find(':');
        const std::string name = param.substr(0, colon);
        out += "<param" + (name.empty() ? std::string() : " name=\"" + name + "\"") + " type=\"" +
               param.substr(colon + 1) + "\"/>";
    }
    return out + "</accessor></technique_common></source>";
}

inline std::string Xyz(const std::string& id, const std::string& values, int count)
{
    return FloatSource(id, values, count, 3, {"X:float", "Y:float", "Z:float"});
}

// A geometry whose mesh holds the sources, positions from "<id>-positions" and the primitives.
inline std::string Geometry(const std::string& id, const std::string& sources, const std::string& primitives)
{
    return "<geometry id=\"" + id + "\"><mesh>" + sources + "<vertices id=\"" + id +
           "-vertices\"><input semantic=\"POSITION\" source=\"#" + id + "-positions\"/></vertices>" + primitives +
           "</mesh></geometry>";
}

inline std::string Input(const std::string& semantic, const std::string& source, int offset, int set = -1)
{
    return "<input semantic=\"" + semantic + "\" source=\"#" + source + "\" offset=\"" + std::to_string(offset) + "\"" +
           (set < 0 ? std::string() : " set=\"" + std::to_string(set) + "\"") + "/>";
}

// A triangle geometry "g" whose one primitive has the material symbol "m0".
inline std::string TriangleGeometry(const std::string& id = "g")
{
    return Geometry(id, Xyz(id + "-positions", "0 0 0 1 0 0 0 1 0", 3),
                    "<triangles count=\"1\" material=\"m0\">" + Input("VERTEX", id + "-vertices", 0) +
                        "<p>0 1 2</p></triangles>");
}

// An instance of the url under a node, with "m0" bound to the target when one is given.
inline std::string Instance(const std::string& kind, const std::string& url, const std::string& target = "",
                            const std::string& inside = "")
{
    std::string binding = target.empty()
                              ? std::string()
                              : "<bind_material><technique_common><instance_material symbol=\"m0\" target=\"#" +
                                    target + "\"/></technique_common></bind_material>";
    return "<instance_" + kind + " url=\"#" + url + "\">" + inside + binding + "</instance_" + kind + ">";
}

// A visual scene "Scene" of the nodes, and the scene instancing it.
inline std::string Scene(const std::string& nodes)
{
    return "<library_visual_scenes><visual_scene id=\"Scene\">" + nodes +
           "</visual_scene></library_visual_scenes><scene><instance_visual_scene url=\"#Scene\"/></scene>";
}

inline std::string Node(const std::string& id, const std::string& inside, const std::string& sid = "")
{
    return "<node id=\"" + id + "\"" + (sid.empty() ? std::string() : " sid=\"" + sid + "\"") + ">" + inside +
           "</node>";
}

// The reader run on a document text, with the document kept for it.
struct TDaeRead
{
    OX_STD::TiXmlDocument document;
    std::unique_ptr<TDAEModelParser> reader;

    std::vector<TMeshPtr> Meshes() const
    {
        std::vector<TMeshPtr> meshes;
        reader->mMeshes.ForEach([&](const TMeshPtr& mesh) { meshes.push_back(mesh); });
        return meshes;
    }
};

inline std::unique_ptr<TDaeRead> ReadDae(const std::string& text, const char* baseName = "models/robot")
{
    auto read = std::make_unique<TDaeRead>();
    read->document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    read->reader = std::make_unique<TDAEModelParser>(str(baseName), OX_STD::TiXmlHandle(read->document.RootElement()),
                                                     str(), std::vector<str>());
    return read;
}

// The records of the reader's only model.
inline std::vector<TModelMeshData> ModelRecords(const TDaeRead& read)
{
    std::vector<TModelMeshData> records;
    if (read.reader->mModels.Size() == 1)
        read.reader->mModels.GetFront()->GetMeshDataList().ForEach(
            [&](const TModelMeshData& r) { records.push_back(r); });
    return records;
}

} // namespace VT51::test
