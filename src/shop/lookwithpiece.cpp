#include "shop/lookwithpiece.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "restaurant/kitchen/cola.h"
#include "shop/roomlooks.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/roompieces.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Drawn before (under) the look's own picture.
constexpr int kUnderTheLook = -1;

} // namespace

shop_pieces::TPiece shop_pieces::SecondColaBack()
{
    const TLRColaMachine machine = ColaMachines(1, 1)[1];
    const str path = str("config/{world}/") + machine.file + ".xml";
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    const str name = str::getFormatted("level%d", machine.level);
    const TiXmlElement* element = root ? root->FirstChildElement(name) : nullptr;
    if (!element)
    {
        oxWriteDbg(str::getFormatted("shop second cola: no \"%s\" in %s: the look shows no back", name.get_utf8(),
                                     path.get_utf8()));
        return {};
    }
    const TLRColaBack back = ColaBackOf(element);
    return {back.picture, back.at};
}

shop_pieces::TPiece shop_pieces::WideCentreTable()
{
    constexpr const char* kElement = "center_table_w2";
    const TiXmlElement* place = room::PieceElement(
        room::Interior("config/{world}/interior.xml", "shop burners", false, false).element, kElement, "shop burners");
    if (!place)
        return {};
    return {"restaurants/{world}/interior/center_table_w2",
            TVec2(xmlattr::AttributeFloat(place, "pos_x"), xmlattr::AttributeFloat(place, "pos_y"))};
}

TSHLookWithPiece::TSHLookWithPiece(int id, std::function<shop_pieces::TPiece()> piece)
    : TSHShopObject(id), mFindPiece(std::move(piece)), mPiece(TSprite::Create(kUnderTheLook))
{
    mSprite->AddChild(mPiece);
}

void TSHLookWithPiece::Init()
{
    TSHShopObject::Init();
    const shop_pieces::TPiece piece = mFindPiece();
    if (piece.picture.empty())
        return;
    mPiecePicture = fx::Texture(piece.picture);
    const TVec3& look = mSprite->mDrawSpec.mMatrix[2];
    room_looks::MoveTo(*mPiece, piece.at - TVec2(look.x, look.y));
    SetState(mState);
}

void TSHLookWithPiece::SetState(int state)
{
    TSHShopObject::SetState(state);
    const bool shown = mPiecePicture && (mState == room_looks::kBlink || mState == room_looks::kUpgraded);
    mPiece->SetTexture(shown ? mPiecePicture : fx::Texture(room_looks::kNoLook));
}

void TSHLookWithPiece::SetTint(TColor tint)
{
    TSHShopObject::SetTint(tint);
    mPiece->mDrawSpec.mTint = tint;
}
