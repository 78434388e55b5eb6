// A scene for the pooled-effect tests: curve files served from memory and loaded into the
// configuration cache, the sprite overlay, and a game timer on the test's clock that frames
// advance by.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "curve_fixture.h"
#include "memory_files.h"
#include "support/fake_time.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/timer.h"

namespace toolkit_test {

// A curve from (0, from) to (length, to), straight.
struct TLine
{
    std::string name;
    float from, to, length = 1.0f;
};

inline std::string CurvesDocument(const std::vector<TLine>& lines)
{
    std::string xml = "<Curves count='" + std::to_string(lines.size()) + "'>";
    int number = 1;
    for (const TLine& line : lines)
        xml += CurveElement(
            line.name, {"0 " + std::to_string(line.from), std::to_string(line.length) + " " + std::to_string(line.to)},
            "", number++);
    return xml + "</Curves>";
}

class EffectScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TResourceManager::Create(true);
        TSpriteHolder::Create();
        mTimer = std::make_unique<TTimer>();
        GetShellLink().gameTimer = mTimer.get();
    }
    void TearDown() override
    {
        GetShellLink() = TShellLink();
        mTimer.reset();
        TSpriteHolder::Delete();
        TResourceManager::Delete();
    }
    // Serves the curve file and loads it into the cache.
    void AddCurves(const std::string& path, const std::vector<TLine>& lines)
    {
        mFiles.Add(path, CurvesDocument(lines));
        TResourceManager::GetInstance()->LoadXml(VT51::str(path.c_str()));
        ASSERT_NE(TResourceManager::GetInstance()->GetBSet(VT51::str(path.c_str())), nullptr) << path;
    }
    // The game timer moves on by the milliseconds, as at the start of a frame.
    void Tick(uint32_t ms)
    {
        mTime.Advance(ms);
        mTimer->Update();
    }
    // One frame of the pool of T: tick, update, remove.
    template <class T>
    void Frame(uint32_t ms)
    {
        Tick(ms);
        TStorage<T>::ForEach(&T::Update);
        TStorage<T>::Remove();
    }
    template <class T>
    static T* Only()
    {
        return TStorage<T>::mHolder.size() == 1 ? *TStorage<T>::mHolder.begin() : nullptr;
    }
    static VT51::TVec2 Translation(const VT51::TSprite& sprite)
    {
        const VT51::TVec3& row = sprite.mDrawSpec.mMatrix[2];
        return VT51::TVec2(row.x, row.y);
    }

    VT51::Testing::TFakeTime mTime{1000};
    TMemoryFiles mFiles;
    std::unique_ptr<TTimer> mTimer;
};

} // namespace toolkit_test
