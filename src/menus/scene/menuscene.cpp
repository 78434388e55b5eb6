/*
 * Builds a scene from one file and then runs it: the constructor reads sounds, texts, pictures and
 * holders, Update advances their clocks, and Draw places and paints them. mPictures, mTexts and
 * mSounds own the objects, while mDeepObjects only points at them in drawing order and the tree
 * under mRoot links the pictures for placement. Update moves nothing on screen by itself, as
 * placements are computed from the curves in UpdateTransforms.
 */
#include "menus/scene/menuscene.h"

#include <algorithm>
#include <map>
#include <utility>

#include "menus/scene/scenecheck.h"
#include "menus/scene/scenevalues.h"
#include "ox/oxos.h"
#include "ox/window.h"

using VT51::str;

namespace {

constexpr const char* kCommon = "COMMON";

// Calls make(section) for PREFIX_1, PREFIX_2, ... up to the first missing section.
template <class TMake>
void ForEachNumbered(const TIni& ini, const char* prefix, TMake make)
{
    for (int n = 1;; ++n)
    {
        const str section = menuscene::NumberedSection(prefix, n);
        if (!ini.SectionExist(section))
            return;
        make(section);
    }
}

} // namespace

TMenuScene::TMenuScene(const str& path, VT51::TWindow* menu) : mRoot(std::make_unique<TCPicture>())
{
    const TIni& ini = menuscene::FetchSceneFile(path);
    menuscene::ReportDamage(ini);
    mDuration = menuscene::ReadFloat(ini, kCommon, "time");
    ForEachNumbered(ini, "SOUND",
                    [&](const str& section) { mSounds.push_back(std::make_unique<TCSound>(ini, section)); });
    const float showSpeed = menuscene::ReadFloatOr(ini, kCommon, "text_show_speed", TCText::kDefaultSpeed);
    const float hideSpeed = menuscene::ReadFloatOr(ini, kCommon, "text_hide_speed", TCText::kDefaultSpeed);
    ForEachNumbered(ini, "TEXT", [&](const str& section) {
        mTexts.push_back(std::make_unique<TCText>(ini, section, showSpeed, hideSpeed));
        mDeepObjects.push_back(mTexts.back().get());
    });
    ReadPictures(ini);
    ReadHolders(ini, menu);
    // Texts were added first, then pictures, then holders, so at equal depth the stable sort draws
    // a text beneath a picture and a holder's own sprite above both.
    std::stable_sort(mDeepObjects.begin(), mDeepObjects.end(), &TDeepObj::Less);
}

void TMenuScene::ReadPictures(const TIni& ini)
{
    std::vector<std::pair<str, TCPicture*>> parents;
    std::map<str, TCPicture*> bySection;
    ForEachNumbered(ini, "PICTURE", [&](const str& section) {
        mPictures.push_back(std::make_unique<TCPicture>(ini, section));
        TCPicture* picture = mPictures.back().get();
        parents.emplace_back(ini.Get(section, "parent"), picture);
        bySection[section] = picture;
        mDeepObjects.push_back(picture);
    });
    // Parents are resolved only after all pictures are made, so PICTURE_1 may name PICTURE_3 as
    // its parent. A picture whose parent is unknown is still drawn, but UpdateTransform does not
    // reach it from the root.
    for (const auto& [parentName, picture] : parents)
    {
        if (parentName.empty())
        {
            mRoot->AddChild(picture);
            continue;
        }
        const auto parent = bySection.find(parentName);
        if (parent != bySection.end())
            parent->second->AddChild(picture);
        else
            VT51::oxWriteDbg(str::getFormatted("Menu scene %s: no parent %s; the picture stays unplaced", ini.GetPath(),
                                               parentName));
    }
}

void TMenuScene::ReadHolders(const TIni& ini, VT51::TWindow* menu)
{
    // A holder is made even when its section or window is missing; without a window it carries
    // nothing. Holders hang directly from the root and are not in bySection, so a picture cannot
    // name one as its parent.
    for (const auto& [section, windowName] : menuscene::kSceneHolders)
    {
        auto holder = std::make_unique<TWindowHolder>(ini, section);
        if (VT51::TWindow* window = menu ? menu->GetChildWindow(windowName, -1) : nullptr)
            holder->AddWindow(window);
        mRoot->AddChild(holder.get());
        mDeepObjects.push_back(holder.get());
        mPictures.push_back(std::move(holder));
    }
}

TMenuScene::~TMenuScene() = default;

bool TMenuScene::Update(float dt)
{
    mTime += dt;
    for (const auto& picture : mPictures)
        picture->Update(dt);
    for (const auto& text : mTexts)
        text->Update(dt);
    for (const auto& sound : mSounds)
        sound->Update(dt);
    // Stays true on later calls until Stop sets the time back, as the scene does not loop by
    // itself.
    return mTime >= mDuration;
}

void TMenuScene::Draw()
{
    UpdateTransforms();
    for (TDeepObj* object : mDeepObjects)
        object->Draw();
}

void TMenuScene::Stop()
{
    for (const auto& picture : mPictures)
        picture->Stop();
    for (const auto& text : mTexts)
        text->Stop();
    for (const auto& sound : mSounds)
        sound->Stop();
    mTime = 0.0f;
}
