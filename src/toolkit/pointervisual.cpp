#include "toolkit/pointervisual.h"

#include <cmath>

#include "ox/xml.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace {

const char* const kFont = "fonts/vagrounded.mvec";
constexpr unsigned kBoxWidth = 30;
constexpr unsigned kBoxHeight = 24;

std::unique_ptr<TTextGraphic> NumberText(const str& text)
{
    return TSpriteText::NewGraphic(text, kBoxWidth, kBoxHeight, 0, kFont, kBoxHeight, TColor(0, 0, 0, 0));
}

str CheckmarkText(int number)
{
    return LocalCount("checkmark", number);
}

} // namespace

TPointerVisual::~TPointerVisual()
{
    for (TSpritePtr& mark : mMarks)
        fx::ReleaseSprite(mark);
    if (mNumber)
        fx::ReleaseSprite(mNumber);
}

void TPointerVisual::Init(const TiXmlElement* element)
{
    if (!element)
        return;
    int count = 0;
    element->Attribute("count", &count);
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    for (int i = 1; i <= count; ++i)
    {
        const TiXmlElement* mark = element->FirstChildElement(str::getFormatted("mark_%d", i));
        int layer = 0;
        const char* offset = nullptr;
        if (mark)
        {
            mark->Attribute("layer", &layer);
            offset = mark->Attribute("offset");
        }
        mMarkLayers.push_back(layer);
        mMarkOffsets.push_back(str_utils::strToVec2(offset ? offset : ""));
        TSpritePtr sprite = TSprite::Create(0, fx::Texture("restaurants/pointer"));
        sprite->SetVisible(false);
        if (holder)
            holder->AddChild(sprite);
        mMarks.push_back(sprite);
    }
    mNumber = TSpriteText::Create(0);
    mNumber->SetVisible(false);
    mNumber->mTextGraphic = NumberText("");
    if (holder)
        holder->AddChild(mNumber);
}

void TPointerVisual::SetQueueNumber(int number)
{
    if (mShown == int(mMarks.size()))
        return;
    if (mShown == 0)
    {
        mNumber->mTextGraphic = NumberText(CheckmarkText(number));
        mNumber->SetVisible(true);
    }
    ++mShown;
    mMarks[mMarks.size() - size_t(mShown)]->SetVisible(true);
}

void TPointerVisual::Reset()
{
    for (const TSpritePtr& mark : mMarks)
        mark->SetVisible(false);
    if (mNumber)
        mNumber->SetVisible(false);
    mShown = 0;
}

void TPointerVisual::SetPosition(const TVec2& objectPosition)
{
    for (size_t i = 0; i < mMarks.size(); ++i)
        fx::SetTranslation(*mMarks[i],
                           TVec2(objectPosition.x + mMarkOffsets[i].x, objectPosition.y + mMarkOffsets[i].y));
    if (mMarks.empty())
        return;
    // A 30 x 24 box centred 12 pixels right of and 10 above the last mark.
    const float x = objectPosition.x + mMarkOffsets.back().x;
    const float y = objectPosition.y + mMarkOffsets.back().y;
    mNumber->mBox = TRect(int(x - 15 + 12), int(y - 12 - 10), int(x + 15 + 12), int(y + 12 - 10));
}

void TPointerVisual::SetLayer(int objectLayer)
{
    for (size_t i = 0; i < mMarks.size(); ++i)
        mMarks[i]->SetLayer(objectLayer + mMarkLayers[i]);
    if (!mMarks.empty())
        mNumber->SetLayer(objectLayer + mMarkLayers.back());
    // The overlay is nobody's child: a changed layer re-sorts it only when told.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}
