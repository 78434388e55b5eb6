// Fixture for animation tests: animation files served as memory files, the configuration
// emptied around each test, and a sample XML animation with frames, anchors and timelines.
#pragma once

#include "core/platform/config.h"
#include "ox/animatedtexture.h"
#include "ox/file.h"
#include "ox/platform.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace VT51::test {

// Three frames (the second repeats the first one's registration point and transform), two
// anchors, a looping timeline "walk" with a Lua key frame, a timeline without a name ("main")
// that holds, comments and switches, and a timeline "idle" given twice (the later one counts).
inline const char* const kSampleXml = R"xml(<?xml version="1.0"?>
<sequence name="walker" source="walker.psd">
  <img name="walker.png" regx="4" regy="5" w="64" h="32"/>
  <framelist>
    <frame name="a" x="0" y="0" w="16" h="32" regx="8" regy="30" xform="1 0 0 1 2 3">
      <anchor name="hand" x="3" y="20"/>
      <anchor name="foot" x="5" y="31"/>
    </frame>
    <frame name="b" x="16" y="0" w="20" h="30" alpha="0.5"/>
    <frame name="c" x="36" y="0" w="16" h="32" regx="6" regy="28" xform="0.5 0.25"/>
  </framelist>
  <timeline name="walk" frametime="80">
    <keyframe frame="1" time="100" name="loop"/>
    <keyframe frame="2"/>
    <keyframe frame="3" lua="PlaySound('step')"/>
    <keyframe frame="3" jumpto="loop"/>
  </timeline>
  <timeline frametime="50">
    <keyframe frame="1" time="pause"/>
    <keyframe comment="rest"/>
    <keyframe switchtotimeline="walk"/>
  </timeline>
  <timeline name="idle" frametime="10"><keyframe frame="1"/></timeline>
  <timeline name="idle" frametime="20"><keyframe frame="2"/></timeline>
  <script luascript="oldscript = 1"/>
</sequence>
)xml";

class AnimTest : public ::testing::Test
{
protected:
    void SetUp() override { TConfig::Clear(); }
    void TearDown() override
    {
        for (const std::string& name : mNames)
            TFile::AddMemoryFile(name.c_str(), nullptr, 0);
        TConfig::Clear();
    }

    // Serves the bytes under the name until the test ends.
    void AddFile(const std::string& name, std::string bytes)
    {
        mFiles.push_back(std::move(bytes));
        mNames.push_back(name);
        TFile::AddMemoryFile(name.c_str(), mFiles.back().data(), unsigned(mFiles.back().size()));
    }
    void AddFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        AddFile(name, std::string(bytes.begin(), bytes.end()));
    }

    static void SetOldForms(bool on) { TPlatform::SetConfig("animreadoldscript", on ? "1" : "0"); }

    // An animated texture of that name, not registered, that the test fills by calling the
    // readers itself (marked loaded, so that its accessors do not load it).
    static std::shared_ptr<TAnimatedTexture> Texture(const char* name)
    {
        auto texture = std::make_shared<TAnimatedTexture>(str(name));
        texture->SetStatus(TAsset::kLoaded);
        return texture;
    }

private:
    std::list<std::string> mFiles;
    std::list<std::string> mNames;
};

} // namespace VT51::test
