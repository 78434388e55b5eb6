// Animation libraries: each one becomes a skeletal animation named "animation" whose channels
// are the whole-matrix animations of nodes, decomposed into rotation, translation and scale.
#include "core/model/collada/dae_parser.h"

#include "ox/animation3d.h"
#include "ox/quat.h"

namespace VT51 {

using namespace oxDae;

namespace {

// The node id of a target that animates a node's whole transform matrix ("Hips/transform",
// "Hips/matrix"); false for anything else (single elements, rotations, translations).
bool MatrixTargetNode(const str& target, str& nodeId)
{
    int at = target.find(str("/transform"));
    if (at < 0)
        at = target.find(str("/matrix"));
    if (at < 0 || target.find('(', str::StrFlag(), at) >= 0)
        return false;
    nodeId = target.substr(0, at);
    return true;
}

// One key: translation from the fourth column, scale as the length of each of the first three
// columns, rotation from what is left once the columns are unit length.
void Decompose(TMat4 m, TQuat& rotation, TVec3& translation, TVec3& scale)
{
    translation = TVec3(m[0].w, m[1].w, m[2].w);
    m[0].w = m[1].w = m[2].w = 0.0f;
    for (int c = 0; c < 3; ++c)
    {
        const float length = std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c] + m[3][c] * m[3][c]);
        scale[c] = length;
        if (length != 0.0f)
            for (int r = 0; r < 4; ++r)
                m[r][c] /= length;
    }
    rotation.FromMatrix(m);
    rotation.Normalize();
}

} // namespace

bool TDAEModelParser::ReadAllAnimations()
{
    bool result = true;
    for (const TElement* library : Children(mRoot, "library_animations"))
        result = ParseLibraryAnimations(library) && result;
    return result;
}

bool TDAEModelParser::ParseLibraryAnimations(const TElement* library)
{
    std::vector<TAnimationChannel> channels;
    float duration = 0.0f;
    bool result = true;
    for (const TElement* animation : Children(library, "animation"))
        result = ParseAnimations(animation, channels, duration) && result;
    if (!channels.empty())
        mAnimations.PushBack(std::make_shared<TSkeletalAnimation>(str("animation"), channels, duration));
    return result;
}

bool TDAEModelParser::ParseAnimations(const TElement* animation, std::vector<TAnimationChannel>& channels,
                                      float& duration)
{
    bool result = true;
    for (const TElement* source : Children(animation, "source"))
        result = mSources.ParseSource(source) && result;

    for (const TElement* channel : Children(animation, "channel"))
    {
        str nodeId;
        if (!MatrixTargetNode(Attr(channel, "target"), nodeId))
            continue;
        const str samplerId = RefAttr(channel, "source");
        const TElement* sampler = nullptr;
        for (const TElement* candidate : Children(animation, "sampler"))
            if (Attr(candidate, "id") == samplerId)
            {
                sampler = candidate;
                break;
            }
        const TFloatAccessor* times = nullptr;
        const TFloatAccessor* values = nullptr;
        for (const TElement* input : Children(sampler, "input"))
        {
            const str semantic = Attr(input, "semantic");
            if (semantic == str("INPUT"))
                times = mSources.GetFloatSourceFromInput(input);
            else if (semantic == str("OUTPUT"))
                values = mSources.GetFloatSourceFromInput(input);
        }
        if (!times || !values || times->Count() == 0)
            continue; // nothing to play
        std::vector<TMat4> matrices;
        if (!ReadMat4s(matrices, *values, mUnitScale))
        {
            result = false; // a matrix output of fewer than sixteen values
            continue;
        }
        const uint32_t n = times->Count();
        if (matrices.size() < n)
            continue; // fewer keys than key times
        duration = std::max(duration, (*times)(n - 1, 0));
        TAnimationChannel& made = channels.emplace_back(nodeId);
        made.rotations.resize(n);
        made.translations.resize(n);
        made.scales.resize(n);
        for (uint32_t i = 0; i < n; ++i)
            Decompose(matrices[i], made.rotations[i], made.translations[i], made.scales[i]);
    }
    return result;
}

} // namespace VT51
