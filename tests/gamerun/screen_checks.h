// Three checks a paced run makes on what the player sees, on the drawn scene of each frame
// (support/drawn_scene.h), with the game's own state as the oracle that tells what is needed and
// whether an act was carried out (never as the player's eyes):
//
//   covered-needed    whenever the player needs an object (an order to serve, a stove to turn or
//                     empty, a table to clear, a car, a product an order needs, a party by the
//                     door), its own pictures show: no more than kMostCovered of their drawn
//                     pixels lie under another thing drawn over them (the heroine, a guest, a
//                     bubble, a counter, a sign, a hint box). Counted once a spell of covering.
//                     What covers it only in passing does not count: the heroine while she walks
//                     or works at it (what the player last sent her to), a refusal's sign.
//   silent-refusals   every tap, drop or queued visit the game does not carry out shows a sign
//                     where it was asked for that a player can read: drawn at least
//                     kReadableSeconds, with a luminance contrast of at least kReadableContrast to
//                     what lies behind it; a queued visit is carried out or signed, never dropped.
//   matching-refused  a dish whose pictures are the pictures of the bubble it is served to is
//                     taken; a dish refused for lacking something says what it lacks (a picture
//                     or a name of a product the order holds and the dish does not).
//
// Each run prints one line, "screen checks: covered-needed N, silent-refusals N, matching-refused
// N"; with OX_PACED_LOG set, each count is logged with what, where and when.
#pragma once

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "support/drawn_scene.h"

namespace VT51::Testing {

// What the game's state says, for the checks: one per world's kind of level.
class TScreenOracle
{
public:
    virtual ~TScreenOracle() = default;

    // An object the player needs now, with the sprites that draw it.
    struct TNeed
    {
        const void* key = nullptr; // the object, the same from frame to frame
        std::string what;
        std::vector<TSpritePtr> sprites;
    };
    virtual void Needs(std::vector<TNeed>& needs) = 0;
    // The object the heroine stands at or walks to, and her pictures: she hides what she works
    // at (that object, or the one drawn where her last visit was tapped) as a player expects, so
    // they count as no cover of it.
    virtual const void* HeroineAt() = 0;
    virtual std::vector<TSpritePtr> HeroinePictures() = 0;
    // She walks: what she passes over shows again a moment later.
    virtual bool HeroineWalks() = 0;

    // The visits the heroine has queued or walks to, the one she walks to first.
    virtual std::vector<const void*> Visits() = 0;
    // What the object, the heroine's hands and the pictures of what they show are now: a visit
    // that changes none of it did nothing.
    virtual std::string StateOf(const void* object) = 0;
    virtual std::string NameOf(const void* object) = 0;
    // The refusal sign shows, put up at the point.
    virtual bool RefusalAt(const TPoint& at) = 0;
    // The pictures of the refusal sign put up last (its cross, its note's plate and words): a sign
    // put up again where one still shows is a new sign to the player, though it looks the same.
    virtual std::vector<TSpritePtr> RefusalPictures() = 0;
    // Guests waiting by the door and the guests seated: a drop that seats a party moves one, or
    // seats a guest who was not seated before (while a drag lasts, another guest may leave a seat
    // and the next party step into the line, which leaves both counts as they were).
    virtual int PartiesWaiting() = 0;
    virtual std::vector<const void*> GuestsSeated() = 0;
    // The object a tap at the point sends the heroine to, or null; elsewhere is set when the tap
    // goes to something that is no visit (a level button, the waiting line).
    virtual const void* Under(const TPoint& at, bool& elsewhere) = 0;

    // A dish served: the sprites of the dishes in her hands and of the orders shown in the
    // guest's (or the car's) bubble, and the products the order holds that the dish she offers
    // lacks. False when the visit is no serving of a dish.
    struct TServing
    {
        std::vector<std::vector<TSpritePtr>> dishes;
        std::vector<std::vector<TSpritePtr>> orders;
        std::vector<std::string> lacking; // product names
    };
    virtual bool Serving(const void* object, TServing& serving) = 0;
};

std::unique_ptr<TScreenOracle> MakeRestaurantOracle();
std::unique_ptr<TScreenOracle> MakePirateShipOracle();

class TScreenChecks
{
public:
    // No more than this share of an object's drawn pixels may lie under other things while it is
    // needed.
    static constexpr float kMostCovered = 1.0f / 3.0f;
    // Fewer drawn pixels than this (in the checks' sampling, one in sixteen) make no picture to
    // look at: a placeholder, a picture fading in.
    static constexpr int kFewestPixels = 10;
    // A sign is read when it shows this long at this contrast (the ratio of the relative
    // luminances of the sign and what lies behind it, each plus 0.05, reached by at least
    // kReadableShare of its pixels against what lies behind each: a sign ringed light and dark
    // reads on any ground though its mean luminance may match the ground's).
    static constexpr float kReadableSeconds = 1.5f;
    static constexpr float kReadableContrast = 3.0f;
    static constexpr float kReadableShare = 0.25f;

    explicit TScreenChecks(std::unique_ptr<TScreenOracle> oracle);
    ~TScreenChecks();

    // A frame was drawn (its scene), the game time now.
    void Frame(const TDrawnScene& scene, float now);
    // The player looks to decide: what is needed must show.
    void Look(const TDrawnScene& scene, float now);
    // Before and after the player's tap or drag.
    void BeforeAct(const TDrawnScene& scene, const TPoint& at);
    void AfterAct(bool drag, const TPoint& from, const TPoint& to, const std::string& what, float now);
    // The run ends: the signs still being read are judged on what was seen of them.
    void Finish();

    // Whether the next frames must be seen: a tap's visit is queued or made and its outcome still
    // to show, or a refusal's sign is being read.
    bool Follows() const { return !mVisits.empty() || !mMade.empty() || !mSigns.empty(); }

    int CoveredNeeded() const { return mCoveredNeeded; }
    int SilentRefusals() const { return mSilentRefusals; }
    int MatchingRefused() const { return mMatchingRefused; }
    std::string Line() const;

private:
    struct TVisit
    {
        const void* object;
        TPoint at;
        std::string what;
        float when;
        std::string before; // StateOf when last seen waiting
    };
    // A refusal whose sign is being read.
    struct TSignWatch
    {
        TPoint at;
        std::string what;
        float when;
        std::vector<std::string> before;    // what was drawn near the place before
        std::vector<TSpritePtr> own;        // the sign the game put up for it
        std::map<std::string, float> shown; // each sign seen: seconds shown
        std::map<std::string, float> contrast;
        bool matching = false;            // a matching dish was refused
        std::vector<std::string> lacking; // a dish refused for lacking these
        bool saysWhatLacks = false;
    };

    void Follow(const TDrawnScene& scene, float now);
    // The first count of the taps queued were made: they wait to show what they did.
    void MadeFirst(size_t count, float now);
    // The signs drawn in the scene, for a refusal's in the frames after it.
    void RememberSigns(const TDrawnScene& scene);
    // The visit was made: carried out, refused with a sign, or neither (once a moment has passed
    // with no change); false while it is too soon to tell.
    bool Judge(const TVisit& visit, const TDrawnScene& scene, float now);
    void Refused(const TPoint& at, const std::string& what, float now, const TScreenOracle::TServing* serving,
                 const TDrawnScene& scene);
    void ReadSigns(const TDrawnScene& scene, float now);
    void Close(const TSignWatch& watch);
    void Count(int& counter, const std::string& check, const std::string& text);
    // The luminance contrast of the thing against what is drawn behind it that kReadableShare of
    // its pixels reach.
    float Contrast(const TDrawnScene& scene, const TDrawnThing& thing);

    std::unique_ptr<TScreenOracle> mOracle;
    int mCoveredNeeded = 0;
    int mSilentRefusals = 0;
    int mMatchingRefused = 0;
    std::map<const void*, bool> mCovered; // needed objects covered when last looked at
    std::deque<TVisit> mVisits;           // the taps queued, oldest first
    std::vector<TVisit> mMade;            // visits made whose outcome is still to show
    std::vector<TSignWatch> mSigns;
    // Before an act: what a tap there goes to and its state, the parties and seated guests.
    const void* mUnder = nullptr;
    bool mElsewhere = false;
    std::string mUnderBefore;
    int mPartiesBefore = 0;
    std::vector<const void*> mSeatedBefore;
    const TDrawnScene* mLastScene = nullptr;
    // The signs drawn in the frame before (a refusal's signs are those that were not).
    std::vector<std::pair<std::string, TRect>> mSignsBefore;
    float mNow = 0.0f;
    TPoint mWorkAt{-1, -1};                   // where the visit she went on last was tapped
    std::vector<float> mContrasts;            // a sign's pixels', kept from sign to sign
    std::vector<const TDrawnThing*> mPassing; // covers that do not count, kept from look to look
};

// What the oracles of both worlds read alike, from either world's heroine and line by the door.

// The visits she is on: the one she walks to first, then those she has queued.
template <class THeroine, class TObject>
std::vector<const void*> VisitsOf(const THeroine* heroine)
{
    std::vector<const void*> visits;
    if (!heroine)
        return visits;
    if (heroine->GetTarget())
        visits.push_back(heroine->GetTarget());
    for (const TObject* object : heroine->GetQueue())
        visits.push_back(object);
    return visits;
}

// The car waiting at the window and its order bubble, both needed: the car's pictures, and the
// bubble's own with the pictures of each of its orders (orderPictures(index) for the orders'
// indices up to count).
template <class TCar, class TOrderPictures>
void CarNeeds(const TCar& car, std::vector<TSpritePtr> body, std::vector<TSpritePtr> bubble, int count,
              const TOrderPictures& orderPictures, std::vector<TScreenOracle::TNeed>& needs)
{
    needs.push_back({&car, "the car at the window", std::move(body)});
    for (int index = 0; index < count; ++index)
        for (const TSpritePtr& sprite : orderPictures(index))
            bubble.push_back(sprite);
    needs.push_back({&car.GetCloud(), "the car's order bubble", std::move(bubble)});
}

// Her refusal sign shows at the point.
template <class THeroine>
bool RefusalShownAt(const THeroine* heroine, const TPoint& at)
{
    if (!heroine)
        return false;
    const auto& sign = heroine->GetRefusalSign();
    return sign.IsVisible() && std::abs(sign.GetCentre().x - float(at.x)) < 2.0f &&
           std::abs(sign.GetCentre().y - float(at.y)) < 2.0f;
}

// The pictures of her refusal sign put up last.
template <class THeroine>
std::vector<TSpritePtr> RefusalPicturesOf(const THeroine* heroine)
{
    if (!heroine)
        return {};
    const auto& sign = heroine->GetRefusalSign();
    return {sign.GetSprite(), sign.GetNotePlate(), sign.GetNoteText()};
}

// The parties waiting in the line by the door.
template <class TQueue>
int PartiesIn(const TQueue* line)
{
    int parties = 0;
    if (line)
        for (int place = 0; place < line->GetPlaceCount(); ++place)
            if (const auto* party = line->GetGroup(place); party && !party->GetCustomers().empty())
                ++parties;
    return parties;
}

} // namespace VT51::Testing
