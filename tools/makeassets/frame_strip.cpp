/*
 * Paints equal frames next to each other on one canvas and describes them in an XML file that
 * shares the picture's path and bare name. The XML is written before the PNG is saved, and the
 * result is true when both went well. A still picture goes the same way without the XML.
 */
#include "frame_strip.h"

#include <filesystem>
#include <fstream>

namespace makeassets {

bool WriteFrameStrip(const std::string& path, int w, int h, int count, const TFramePainter& paint,
                     const std::vector<TTimeline>& timelines, const std::string& comment)
{
    TCanvas sheet(w * count, h);
    for (int frame = 0; frame < count; ++frame)
        paint(sheet, float(w * frame), frame);
    // The sequence and its image carry the bare file name: a path of "a/b" gives "b" and "b.png",
    // so the two files belong in one folder.
    const std::string name = std::filesystem::path(path).filename().string();
    std::ofstream xml(path + ".xml", std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n";
    if (!comment.empty())
        xml << "<!-- " << comment << " -->\n";
    xml << "<sequence name=\"" << name << "\">\n  <img name=\"" << name << ".png\" w=\"" << w * count << "\" h=\"" << h
        << "\"/>\n  <framelist>\n";
    // Names count from 0, so a timeline's frame 1 is f0.
    for (int frame = 0; frame < count; ++frame)
        xml << "    <frame name=\"f" << frame << "\" x=\"" << w * frame << "\" y=\"0\" w=\"" << w << "\" h=\"" << h
            << "\" regx=\"" << w / 2 << "\" regy=\"" << h / 2 << "\"/>\n";
    xml << "  </framelist>\n";
    for (const TTimeline& timeline : timelines)
    {
        xml << "  <timeline name=\"" << timeline.name << "\" frametime=\"" << timeline.frameTime << "\">\n";
        for (size_t i = 0; i < timeline.frames.size(); ++i)
            xml << "    <keyframe frame=\"" << timeline.frames[i] << "\""
                << (timeline.loop && i == 0 ? " name=\"loop\"" : "") << "/>\n";
        if (timeline.loop)
            xml << "    <keyframe jumpto=\"loop\"/>\n";
        xml << "  </timeline>\n";
    }
    xml << "</sequence>\n";
    return sheet.Save(path + ".png") && bool(xml);
}

bool WriteStill(const std::string& path, int w, int h, const std::function<void(TCanvas&)>& paint)
{
    TCanvas c(w, h);
    paint(c);
    return c.Save(path + ".png");
}

} // namespace makeassets
