/*
 * Places and draws one picture of the scene tree. Update moves the curve's clock, LocalSpec mixes
 * the curve's values into the base placement from the file, UpdateTransform turns that into a
 * screen placement from the parent down, and Draw uses the result. Draw therefore shows the
 * placement of the last UpdateTransform, not of the last Update.
 */
#include "menus/scene/picture.h"

#include <numbers>

#include "menus/scene/scenevalues.h"
#include "toolkit/bezierunion.h"
#include "toolkit/resourcemanager.h"

using VT51::str;
using VT51::TDrawSpec;
using VT51::TVec2;

namespace {

// The curve values and what each reads as without its curve.
constexpr const char* kCurveValueNames[] = {"pos_x", "pos_y", "scale", "scale_x", "scale_y", "angle", "alpha"};
// The neutral values: nothing added, 100 percent, full opacity. This table and the names above are
// indexed by eCurveValue, so all three must keep the same order.
constexpr float kCurveDefaults[] = {0.0f, 0.0f, 100.0f, 100.0f, 100.0f, 0.0f, 256.0f};

VT51::TTexturePtr SceneTexture(const str& name)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    return resources ? resources->GetTexture(name, true) : nullptr;
}

} // namespace

TCPicture::TCPicture() : mSprite(VT51::TSprite::Create(0)) {}

TCPicture::TCPicture(const TIni& ini, const str& section)
    : mDeep(menuscene::ReadFloat(ini, section, "deep")), mPosition(menuscene::ReadPair(ini, section, "position")),
      mScale(menuscene::ReadPair(ini, section, "scale")), mAngle(menuscene::ReadFloat(ini, section, "angle")),
      mAlpha(menuscene::ReadFloat(ini, section, "alpha")),
      mSprite(VT51::TSprite::Create(0, SceneTexture(ini.Get(section, "texture"))))
{
    const str curve = ini.Get(section, "curve");
    // Without a curve, mCurve stays null and LocalSpec returns the base placement alone.
    if (curve.empty())
        return;
    str folder = ini.Get(section, "folder");
    // A folder "sign" makes names such as "sign.pos_x"; without a folder the name stays "pos_x".
    if (!folder.empty())
        folder += ".";
    for (int i = 0; i < kCurveValueCount; ++i)
        mCurveNames[size_t(i)] = folder + kCurveValueNames[i];
    mCurve = std::make_unique<TBezierFunctionUnion>(curve);
    mCurve->Start(false);
}

TCPicture::~TCPicture() = default;

// The child is not owned, and it is not taken out of an earlier parent's set, so a picture should
// be added once.
void TCPicture::AddChild(TCPicture* child)
{
    mChildren.insert(child);
    child->mParent = this;
}

void TCPicture::Update(float dt)
{
    if (mCurve)
        mCurve->Advance(dt);
}

void TCPicture::Stop()
{
    if (mCurve)
        mCurve->Start(false);
}

TDrawSpec TCPicture::LocalSpec() const
{
    TVec2 position = mPosition;
    TVec2 scale = mScale;
    float angle = mAngle;
    float alpha = mAlpha;
    if (mCurve)
    {
        const auto value = [this](eCurveValue which) {
            return mCurve->getValue(mCurveNames[size_t(which)], kCurveDefaults[which]);
        };
        position.x += value(kPosX);
        position.y += value(kPosY);
        // With "scale" at 50 and "scale_x" at 200, both is 0.5 and the width factor 0.5 * 200 *
        // 0.01 = 1, while a "scale_y" of 100 halves the height.
        const float both = value(kScale) * 0.01f;
        scale.x *= both * value(kScaleX) * 0.01f;
        scale.y *= both * value(kScaleY) * 0.01f;
        angle += value(kAngle);
        alpha *= value(kAlpha) / 256.0f;
    }
    TDrawSpec spec(position, alpha);
    // A point of the picture is scaled, then turned, then moved.
    spec.mMatrix.Scale(scale.x, scale.y);
    spec.mMatrix.Rotate(angle * std::numbers::pi_v<float> / 180.0f);
    return spec;
}

void TCPicture::UpdateTransform()
{
    const TDrawSpec local = LocalSpec();
    // The parent's mWorldSpec must already be up to date, which is why the parent is placed before
    // the loop visits its children.
    mWorldSpec = mParent ? local.GetRelative(mParent->mWorldSpec) : local;
    for (TCPicture* child : mChildren)
        child->UpdateTransform();
}

void TCPicture::Draw()
{
    mSprite->Draw(mWorldSpec, -1);
}
