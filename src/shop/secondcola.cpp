/*
 * Adds a second sprite, the back of the second cola machine, under the picture of an ordinary shop
 * object. Init finds where the level file stands that back and loads its picture; SetState and
 * SetTint then run the base class first and carry the same look and tint over to the back.
 */
#include "shop/secondcola.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "restaurant/kitchen/cola.h"
#include "shop/roomlooks.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// Drawn before (under) the look's own picture.
constexpr int kUnderTheLook = -1;

// The level child of the second machine a level with both machines stands; null, with a debug
// line, when its file lacks it.
const TiXmlElement* SecondMachineElement()
{
    // Asks for the setup with both machines and takes the second entry, index 1; its file and
    // level name the element to look up.
    const TLRColaMachine machine = ColaMachines(1, 1)[1];
    const str path = str("config/{world}/") + machine.file + ".xml";
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    const str name = str::getFormatted("level%d", machine.level);
    const TiXmlElement* element = root ? root->FirstChildElement(name) : nullptr;
    if (!element)
        oxWriteDbg(str::getFormatted("shop second cola: no \"%s\" in %s: the look shows no back", name.get_utf8(),
                                     path.get_utf8()));
    return element;
}

} // namespace

TSHSecondCola::TSHSecondCola(int id) : TSHShopObject(id), mBack(TSprite::Create(kUnderTheLook))
{
    mSprite->AddChild(mBack);
}

void TSHSecondCola::Init()
{
    TSHShopObject::Init();
    const TiXmlElement* element = SecondMachineElement();
    if (!element)
        return;
    const TLRColaBack back = ColaBackOf(element);
    mBackPicture = fx::Texture(back.picture);
    // A child's placement is relative to its parent, so the look's own position is subtracted: a
    // back at (340, 190) under a look at (300, 200) gets (40, -10).
    const TVec3& look = mSprite->mDrawSpec.mMatrix[2];
    room_looks::MoveTo(*mBack, back.at - TVec2(look.x, look.y));
    // Runs the current state again now that mBackPicture is loaded, as an earlier SetState could
    // not have shown it.
    SetState(mState);
}

void TSHSecondCola::SetState(int state)
{
    TSHShopObject::SetState(state);
    // Tests mState as the base class left it, not the argument, so the back follows the look in
    // force.
    const bool shown = mState == room_looks::kBlink || mState == room_looks::kUpgraded;
    mBack->SetTexture(shown ? mBackPicture : fx::Texture(room_looks::kNoLook));
}

void TSHSecondCola::SetTint(TColor tint)
{
    TSHShopObject::SetTint(tint);
    mBack->mDrawSpec.mTint = tint;
}
