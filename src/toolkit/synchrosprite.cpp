#include "toolkit/synchrosprite.h"

using namespace VT51;

std::shared_ptr<TSynchroAnimatedSprite> TSynchroAnimatedSprite::Create(int layer)
{
    return std::make_shared<TSynchroAnimatedSprite>(layer);
}

void TSynchroAnimatedSprite::Draw(const TDrawSpec& parentSpec, int depth)
{
    if (!mLeader)
    {
        TAnimatedSprite::Draw(parentSpec, depth);
        return;
    }
    // The animated sprite's own draw would let its timeline pick the frame: the leader's wins.
    SetCurrentFrame(mLeader->GetCurrentFrame());
    if (const TAnimatedTexturePtr& texture = GetAnimatedTexture())
        texture->SetCurrentFrame(GetCurrentFrame());
    TSprite::Draw(parentSpec, depth);
}
