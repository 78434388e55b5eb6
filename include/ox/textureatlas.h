// TTextureAtlas: gathers many images - plain textures and every frame of animated textures -
// into a few page textures, and registers a proxy texture (ox/proxytexture.h) for each image
// under the image's own name, so that later look-ups of those names draw from the pages and
// batch together. When an atlas goes, the names of its images go back to a live atlas (or
// texture) that held them before.
//
//   TTextureAtlasPtr atlas = TTextureAtlas::Create("hud");
//   atlas->Add("hud/button.png");
//   atlas->Add("anims/walk.xml");       // frames become "anims/walk.xml[0]", "[1]", ...
//   atlas->BuildAtlas(false);           // built on the loader thread
//   ... TTexture::Get("hud/button.png") now answers the proxy
//
// The build loads the sources as memory-only textures, lays them out page by page with the
// rectangle packer (ox/rectpacker.h), copies their pixels in (turned where the packer turned
// them), and keeps one memory copy of each page to restore it after the device is lost. The
// sources are freed, and the animations take their frames from the pages, on the main thread
// (DumpFreedTextures, once per frame). An image larger
// than the largest page the device takes is dropped with a debug line.
#pragma once

#include "ox/asset.h"
#include "ox/rectpacker.h"
#include "ox/str.h"
#include "ox/texture.h"

#include <memory>

namespace VT51 {

class TTextureAtlas;
class TTextureAtlasData;
using TTextureAtlasPtr = std::shared_ptr<TTextureAtlas>;

// One image of an atlas build: the packer's record plus where its pixels come from.
class TTextureImageInfo : public TImageInfo
{
public:
    TTextureImageInfo() = default;
    ~TTextureImageInfo() override = default;

    // Clamps the source rectangle into the source texture, with a debug line when it was
    // outside.
    void Validate();

    TTexturePtr mSource;
    // Within mSource; all zero means the whole texture.
    TRect mSourceRect;
    // The name the proxy will carry (flags still on).
    str mName;
};

class TTextureAtlas : public TAsset
{
    OX_CLASS(TTextureAtlas, TAsset)

    // A new atlas registered under the name (exactly, no short names); an empty name becomes
    // "atlas:" and the atlas's address in lower-case hexadecimal.
    static TTextureAtlasPtr Create(const str& name);

    // Use Create.
    TTextureAtlas();
    ~TTextureAtlas() override;

    // Adds an image: an animation (all its frames) or else a texture; a name that is neither
    // is skipped. Call before BuildAtlas.
    void Add(const str& name);
    // Starts the build, once: on the loader thread, the caller waiting for it with now.
    void BuildAtlas(bool now);
    // 0 before the build starts, then the fraction of the build done (1 when finished).
    virtual float AmountLoaded();
    // The name the atlas was registered under.
    str GetName() const;

    // TAsset
    // Gives up the pages' device textures.
    void Release() override;
    // Rebuilds the pages and fills them from their memory copies.
    void Restore() override;
    // The build (loader thread): true when every page was made.
    bool Process() override;

    // Drops, on the calling thread, the source textures builds handed back, and takes their
    // built frames (TakeBuiltFrames). Called on the main thread once per frame and on memory
    // warnings.
    static void DumpFreedTextures();
    // On the main thread: gives the animations that builds finished their frames from the pages.
    // The main thread reads an animation's frame list at every draw, so a build on the loader
    // thread leaves the change to it; a caller that waited for a build calls this (BuildAtlas
    // with now does). Each list holds the proxies of the atlas that built it, and so their pages:
    // an animation keeps its frames when that atlas, or another of the same animation, goes.
    static void TakeBuiltFrames();

    // For tests and tools: the pages and proxies made so far.
    size_t GetPageCount() const;
    TTexturePtr GetPage(size_t index) const;
    size_t GetProxyCount() const;

private:
    std::unique_ptr<TTextureAtlasData> mData;
    str mName;
};

} // namespace VT51
