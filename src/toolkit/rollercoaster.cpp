/*
 * Sends groups of cars along curves, paced by a timer that each frame's step runs down.
 * TEnvRollercoaster alternates between waiting a random delay and sending, where each expiry of
 * the timer makes one car. Spawner and cars enter the TEnvObject pool on construction, so
 * TEnvObject::Process drives them all and removes a car after it has asked to go. Each of them
 * reads the settings for itself through RollercoasterSettings.
 */
#include "toolkit/rollercoaster.h"

#include <cstdlib>
#include <vector>

#include "ox/oxos.h"
#include "toolkit/audiomanager.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/ini.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace {

const str kCommon("COMMON"), kCar("CAR");
const str kCoasterPosX("pos_x"), kCoasterPosY("pos_y"), kCoasterScale("scale"), kCoasterScaleX("scale_x"),
    kCoasterScaleY("scale_y"), kCoasterAngle("angle"), kCoasterAlpha("alpha");
constexpr float kDegrees = 3.1415927f / 180.0f;

float Number(const TIni& ini, const str& section, const char* key)
{
    return ini.Get(section, key).to_float(0);
}

} // namespace

const TIni* RollercoasterSettings()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TIni* ini = resources ? resources->GetIni("config/{world}/rollercoaster.ini") : nullptr;
    // A cached but empty file counts as no file, so callers need only the null test.
    return ini && !ini->IsEmpty() ? ini : nullptr;
}

void SeedCarTextures(unsigned seed)
{
    std::srand(seed);
}

int PickCarTexture(int count)
{
    // The test for 0 avoids a division by zero and gives -1 for "no texture". A random 7 with 3
    // textures gives index 1.
    return count > 0 ? std::rand() % count : -1;
}

TEnvObject::TEnvObject()
{
    TStorage<TEnvObject>::Enter(this);
}

void TEnvObject::Process(float step)
{
    // Removal waits until the pass is over, because a car asks to go from inside its own Update
    // and must not be deleted while that runs.
    TStorage<TEnvObject>::ForEach(&TEnvObject::Update, step);
    TStorage<TEnvObject>::Remove();
}

TEnvRollercoaster::TEnvRollercoaster()
{
    Init();
    // Must follow Init: entering kWaiting draws the first delay from the range that Init reads.
    SetState(kWaiting);
}

void TEnvRollercoaster::Init()
{
    const TIni* ini = RollercoasterSettings();
    mIdle = ini == nullptr;
    if (mIdle)
    {
        oxWriteDbg("TEnvRollercoaster: no config/{world}/rollercoaster.ini for this world: no rollercoaster");
        return;
    }
    mCarDelay = Number(*ini, kCommon, "delay_between_cars_in_group");
    mGroupDelay = str_utils::strToVec2(ini->Get(kCommon, "delay_between_car_groups_range"));
    const TPoint size = str_utils::strToPoint(ini->Get(kCommon, "quantity_of_cars_in_group_range"), TPoint(0, 0));
    mGroupSizeMin = size.x;
    mGroupSizeMax = size.y;
}

void TEnvRollercoaster::SetState(eState state)
{
    // Only waiting sets the timer. On the change to sending it stays at or below 0, so the first
    // car leaves at the next Update.
    if (state == kWaiting)
        mTimer = TGameRandom::RandFloatRange(mGroupDelay.x, mGroupDelay.y);
    else
    {
        if (TAudioManager* audio = TAudioManager::GetInstance())
            audio->PlaySoundW("audio/sfx/game/rollercoaster01");
        mCarsLeft = TGameRandom::RandRange(mGroupSizeMin, mGroupSizeMax);
    }
    mState = state;
}

void TEnvRollercoaster::Update(float step)
{
    if (mIdle)
        return;
    mTimer -= step;
    if (mTimer > 0.0f)
        return;
    if (mState == kWaiting)
    {
        SetState(kSending);
        return;
    }
    // The pointer is not kept: the base constructor has put the car into the pool, which owns it.
    new TEnvRollercoasterCar();
    // With 3 cars left, the first two sent each set the delay between cars and the third starts
    // the wait for the next group.
    if (--mCarsLeft > 0)
        mTimer = mCarDelay;
    else
        SetState(kWaiting);
}

TEnvRollercoasterCar::TEnvRollercoasterCar()
{
    // The sprite must exist before Init, which gives it its texture and layer.
    mSprite = TSprite::Create(0);
    Init();
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
}

TEnvRollercoasterCar::~TEnvRollercoasterCar()
{
    fx::ReleaseSprite(mSprite);
}

void TEnvRollercoasterCar::Init()
{
    const TIni* ini = RollercoasterSettings();
    if (!ini)
    {
        // Update uses mCurves without a null test, so it is filled even without settings.
        mCurves = fx::StartCurves("");
        return;
    }
    // The file's alpha runs to 256: 128 becomes 0.5.
    mAlpha = Number(*ini, kCar, "alpha") / 256.0f;
    mAngle = Number(*ini, kCar, "angle");
    mPosition = str_utils::strToVec2(ini->Get(kCar, "position"));
    mScale = str_utils::strToVec2(ini->Get(kCar, "scale"));
    mCurves = fx::StartCurves(ini->Get(kCar, "curve"));
    std::vector<str> textures;
    // Names count up from texture1 and the first gap ends the list: with texture1, texture2 and
    // texture4 only two are candidates.
    for (int i = 1;; ++i)
    {
        const str name = ini->Get(kCar, str::getFormatted("texture%d", i));
        if (name.empty())
            break;
        textures.push_back(name);
    }
    // No texture named: the car stays without one.
    const int pick = PickCarTexture(int(textures.size()));
    if (pick >= 0)
        mSprite->SetTexture(fx::Texture(textures[size_t(pick)]));
    mSprite->SetLayer(int(Number(*ini, kCar, "layer")));
}

void TEnvRollercoasterCar::Update(float step)
{
    mCurves->Advance(step);
    // Curve values are offsets from the configured position. Here and below, the default of a
    // missing curve (0, 100 or 256) leaves the setting unchanged.
    const TVec2 at(mPosition.x + mCurves->getValue(kCoasterPosX, 0.0f),
                   mPosition.y + mCurves->getValue(kCoasterPosY, 0.0f));
    const float scale = mCurves->getValue(kCoasterScale, 100.0f) / 100.0f;
    // Both scale curves are percentages and multiply: a setting of 1 with "scale" 50 and "scale_x"
    // 200 gives 1 * 0.5 * 2 = 1.
    const float scaleX = mScale.x * scale * mCurves->getValue(kCoasterScaleX, 100.0f) / 100.0f;
    const float scaleY = mScale.y * scale * mCurves->getValue(kCoasterScaleY, 100.0f) / 100.0f;
    const float angle = mAngle + mCurves->getValue(kCoasterAngle, 0.0f);
    mSprite->mDrawSpec.mAlpha = mAlpha * mCurves->getValue(kCoasterAlpha, 256.0f) / 256.0f;
    fx::Place(*mSprite, at, scaleX, scaleY, angle * kDegrees);
    // The request goes to the TEnvObject pool, the one the base constructor entered and Process
    // empties.
    if (mCurves->IsComplete())
        TStorage<TEnvObject>::AskToGo(this);
}
