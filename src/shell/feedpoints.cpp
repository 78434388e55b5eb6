/*
 * Turns the names used by feed lines into points on the logical screen. Registrations go into two
 * separate tables, one for points and one for pictures, and both lookups run through the same
 * template, which picks a prefix and then questions its resolvers. A picture answer is a rectangle
 * gathered from a sprite tree and reduced here to its middle. The remaining functions help
 * resolvers find windows and read the numbers in names.
 */
#include "shell/feedpoints.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ox/drawspec.h"
#include "ox/modalwindow.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "shell/feedregistry.h"

namespace {

// Built on the first call, so a registration made from another file's static initialiser finds the
// table ready.
TFeedRegistry<TFeedPointResolver>& Resolvers()
{
    static TFeedRegistry<TFeedPointResolver> resolvers;
    return resolvers;
}

TFeedRegistry<TFeedPictureResolver>& PictureResolvers()
{
    static TFeedRegistry<TFeedPictureResolver> resolvers;
    return resolvers;
}

// Asks the resolvers of the longest registered prefix of the name, newest first, for what
// they answer (a point or a picture).
template <class TResolver, class TAnswer>
bool Resolve(const TFeedRegistry<TResolver>& registry, const std::string& name, TAnswer& answer, std::string& error,
             const char* what)
{
    // Both point into the registry, so a resolver must not register under the same prefix while it
    // is asked: that would change the vector being walked.
    const std::string* best = nullptr;
    const typename TFeedRegistry<TResolver>::TEntries* resolvers = nullptr;
    // With "" and "seat" registered, "seat2" settles on "seat" and passes on "2". If the resolvers
    // of "seat" all refuse, the shorter prefix is not tried.
    for (const auto& [prefix, entries] : registry.All())
        if (name.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > best->size()))
            best = &prefix, resolvers = &entries;
    std::string firstWhy;
    if (resolvers)
        for (auto resolver = resolvers->rbegin(); resolver != resolvers->rend(); ++resolver)
        {
            std::string why;
            if (resolver->value(name.substr(best->size()), answer, why))
                return true;
            if (firstWhy.empty())
                firstWhy = why;
        }
    error = std::string("no ") + what + " is named \"@" + name + "\"" + (firstWhy.empty() ? "" : " (" + firstWhy + ")");
    return false;
}

// The sprite's own picture and those of its children, each only while it shows: a hidden
// child (a count label not shown yet) is not part of what the player sees, however large.
void AddDrawnRect(VT51::TSprite& sprite, const VT51::TDrawSpec& parent, VT51::TRect& picture, bool& drawn)
{
    if (!sprite.IsVisible())
        return;
    // A sprite that draws nothing of its own (no texture) answers an inside-out rectangle.
    const VT51::TRect rect = sprite.GetRect(parent, 0);
    if (rect.left <= rect.right && rect.top <= rect.bottom)
    {
        // The first rectangle replaces the caller's initial value, which could otherwise stretch
        // the result.
        if (drawn)
            picture.Union(picture, rect);
        else
            picture = rect;
        drawn = true;
    }
    // Children are measured against this sprite's own spec, even when the sprite itself drew
    // nothing.
    const VT51::TDrawSpec spec = sprite.mDrawSpec.GetRelative(parent);
    for (const VT51::TSpritePtr& child : sprite.GetChildren())
        AddDrawnRect(*child, spec, picture, drawn);
}

} // namespace

void RegisterFeedPoint(const std::string& prefix, TFeedPointResolver resolver, const std::string& owner)
{
    Resolvers().Set(prefix, owner, std::move(resolver));
}

bool ResolveFeedPoint(const std::string& name, VT51::TPoint& point, std::string& error)
{
    return Resolve(Resolvers(), name, point, error, "point");
}

void RegisterFeedPicture(const std::string& prefix, TFeedPictureResolver resolver, const std::string& owner)
{
    PictureResolvers().Set(prefix, owner, std::move(resolver));
}

bool ResolveFeedPicture(const std::string& name, VT51::TPoint& point, std::string& error)
{
    VT51::TRect picture;
    if (!Resolve(PictureResolvers(), name, picture, error, "picture"))
        return false;
    point = VT51::TPoint((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
    return true;
}

void AddFeedPicture(const VT51::TSpritePtr& sprite, VT51::TRect& picture, bool& drawn)
{
    static const VT51::TDrawSpec screen(VT51::TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    if (sprite && sprite->GetTexture())
        AddDrawnRect(*sprite, screen, picture, drawn);
}

VT51::TWindow* FindFeedWindow(const std::string& name)
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    if (!windows)
        return nullptr;
    for (int i = windows->GetModalCount() - 1; i >= 0; --i)
        if (VT51::TWindow* window = windows->GetModal(i)->GetChildWindow(name.c_str(), -1))
            return window;
    return nullptr;
}

bool ReadFeedIndex(const std::string& text, int& index)
{
    // At most five digits keep the value, up to 99999, within an int for atoi; signs and spaces
    // are refused. The cast matters because isdigit is undefined for negative char values.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit((unsigned char)c); }))
        return false;
    index = std::atoi(text.c_str());
    return true;
}

bool ReadFeedNumber(const std::string& text, int& number)
{
    // "0" is refused here, yet number has already been set to 0.
    return ReadFeedIndex(text, number) && number > 0;
}

bool SplitFeedNumber(const std::string& text, std::string& name, int& number)
{
    size_t digits = text.size();
    while (digits > 0 && std::isdigit((unsigned char)text[digits - 1]))
        --digits;
    name = text.substr(0, digits);
    number = 1;
    // "raw_right3" gives "raw_right" and 3. "12" fails for want of a name, "seat0" because numbers
    // start at 1; name is overwritten even on failure.
    return !name.empty() && (digits == text.size() || ReadFeedNumber(text.substr(digits), number));
}
