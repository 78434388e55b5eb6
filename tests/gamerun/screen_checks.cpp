#include "screen_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VT51::Testing {
namespace {

// How far from the place of an act a sign may show and still be its sign.
constexpr int kSignReach = 120;
// How long after a refusal its signs are read.
constexpr float kSignWatchSeconds = 3.0f;
// How long a made visit may take to show what it did.
constexpr float kVisitSeconds = 1.0f;
// Pixels of a needed object looked at: every fourth one of every fourth row, enough for the share
// of a picture at least some twenty pixels across, at a sixteenth of the cost of every pixel.
constexpr int kCoverStep = 4;

bool Logging()
{
    return std::getenv("OX_PACED_LOG") != nullptr;
}

std::string Point(const TPoint& at)
{
    return std::to_string(at.x) + "," + std::to_string(at.y);
}

bool Near(const TDrawnThing& thing, const TPoint& at)
{
    return thing.box.left < at.x + kSignReach && at.x - kSignReach < thing.box.right &&
           thing.box.top < at.y + kSignReach && at.y - kSignReach < thing.box.bottom;
}

// A thing that can be a sign: a text, or a picture drawn as a sign (the refusal cross).
bool SignLike(const TDrawnThing& thing)
{
    return thing.IsText() || thing.Shows("refusal") || thing.Shows("sign");
}

std::string KeyOf(const TDrawnThing& thing)
{
    return thing.IsText() ? "\"" + thing.text + "\"" : thing.picture;
}

// The relative luminance of an sRGB colour (0xRRGGBB), 0 for black to 1 for white.
double Luminance(uint32_t rgb)
{
    const auto linear = [](uint32_t channel) {
        const double c = double(channel & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

// The pictures' names of a group of drawn things, sorted: what a player compares.
std::vector<std::string> Pictures(const std::vector<const TDrawnThing*>& things)
{
    std::vector<std::string> names;
    for (const TDrawnThing* thing : things)
        if (!thing->IsText())
            names.push_back(thing->picture);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// The words of a product's name ("meat_raw": "meat", "raw"), in lower case.
std::vector<std::string> Words(const std::string& product)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : product + "_")
        if (c == '_' || c == ' ')
        {
            if (word.size() >= 3)
                words.push_back(word);
            word.clear();
        }
        else
            word += char(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TScreenChecks::TScreenChecks(std::unique_ptr<TScreenOracle> oracle) : mOracle(std::move(oracle)) {}

TScreenChecks::~TScreenChecks() = default;

std::string TScreenChecks::Line() const
{
    return "screen checks: covered-needed " + std::to_string(mCoveredNeeded) + ", silent-refusals " +
           std::to_string(mSilentRefusals) + ", matching-refused " + std::to_string(mMatchingRefused);
}

void TScreenChecks::Count(int& counter, const std::string& check, const std::string& text)
{
    ++counter;
    if (Logging())
        std::printf("paced %6.1f s: screen check %s: %s\n", double(mNow), check.c_str(), text.c_str());
}

void TScreenChecks::Frame(const TDrawnScene& scene, float now)
{
    const float seconds = now - mNow;
    mNow = now;
    Follow(scene, now);
    ReadSigns(scene, seconds);
    mLastScene = &scene;
    // The signs before a refusal are needed only where a visit may yet be judged next frame (an
    // act remembers its own, BeforeAct).
    if (!mVisits.empty() || !mMade.empty())
        RememberSigns(scene);
}

void TScreenChecks::RememberSigns(const TDrawnScene& scene)
{
    mSignsBefore.clear();
    for (const TDrawnThing& thing : scene.Things())
        if (SignLike(thing))
            mSignsBefore.emplace_back(KeyOf(thing), thing.box);
}

void TScreenChecks::Look(const TDrawnScene& scene, float now)
{
    mNow = now;
    std::vector<TScreenOracle::TNeed> needs;
    mOracle->Needs(needs);
    std::map<const void*, bool> covered;
    const void* heroineAt = mOracle->HeroineAt();
    // Covers that hide nothing a player would wait for: a refusal's sign at the place tapped (it
    // answers the tap and goes), and the heroine while she walks by.
    mPassing.clear();
    for (const TDrawnThing& thing : scene.Things())
        if (thing.Shows("refusal"))
            mPassing.push_back(&thing);
    // A refusal note's words lie on its plate: they are the sign too.
    const size_t plates = mPassing.size();
    for (const TDrawnThing& thing : scene.Things())
        if (thing.IsText() && std::any_of(mPassing.begin(), mPassing.begin() + long(plates), [&](const TDrawnThing* sign) {
                const TPoint middle = thing.Middle();
                return sign->box.left <= middle.x && middle.x < sign->box.right && sign->box.top <= middle.y &&
                       middle.y < sign->box.bottom;
            }))
            mPassing.push_back(&thing);
    const size_t signs = mPassing.size();
    const std::vector<const TDrawnThing*> heroine = scene.ThingsOf(mOracle->HeroinePictures());
    if (mOracle->HeroineWalks())
        mPassing.insert(mPassing.end(), heroine.begin(), heroine.end());
    for (const TScreenOracle::TNeed& need : needs)
    {
        const std::vector<const TDrawnThing*> own = scene.ThingsOf(need.sprites);
        if (own.empty())
            continue;
        // She works at what the player sent her to last, and there hides it as a player expects.
        const bool worksAt = need.key == heroineAt || std::any_of(own.begin(), own.end(), [this](const TDrawnThing* thing) {
                                 return thing->box.left <= mWorkAt.x && mWorkAt.x < thing->box.right &&
                                        thing->box.top <= mWorkAt.y && mWorkAt.y < thing->box.bottom;
                             });
        if (worksAt && mPassing.size() == signs)
            mPassing.insert(mPassing.end(), heroine.begin(), heroine.end());
        const TDrawnCover cover = scene.Cover(own, kCoverStep, mPassing);
        if (worksAt && !mOracle->HeroineWalks())
            mPassing.resize(signs);
        if (cover.drawn < kFewestPixels)
            continue;
        const bool hidden = cover.Share() > kMostCovered;
        covered[need.key] = hidden;
        if (!hidden || mCovered[need.key])
            continue;
        // What lies over it, the thing over most of its covered pixels.
        std::map<std::string, int> over;
        for (const TDrawnThing* thing : own)
            for (int y = thing->box.top; y < thing->box.bottom; y += 2 * kCoverStep)
                for (int x = thing->box.left; x < thing->box.right; x += 2 * kCoverStep)
                    if (scene.DrawnAt(*thing, x, y))
                        if (const TDrawnThing* top = scene.TopAt(TPoint(x, y));
                            top && std::find(own.begin(), own.end(), top) == own.end())
                            ++over[KeyOf(*top)];
        const auto most = std::max_element(over.begin(), over.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        // Named by its largest picture.
        const TDrawnThing* largest = *std::max_element(own.begin(), own.end(), [](const auto* a, const auto* b) {
            return (a->box.right - a->box.left) * (a->box.bottom - a->box.top) <
                   (b->box.right - b->box.left) * (b->box.bottom - b->box.top);
        });
        const TRect& box = largest->box;
        Count(mCoveredNeeded, "covered-needed",
              need.what + " (" + largest->picture + " at " + std::to_string(box.left) + "," + std::to_string(box.top) +
                  "-" + std::to_string(box.right) + "," + std::to_string(box.bottom) + ") is " +
                  std::to_string(int(100.0f * cover.Share())) + "% covered, most by " +
                  (most == over.end() ? std::string("nothing drawn") : most->first));
    }
    mCovered = std::move(covered);
}

void TScreenChecks::BeforeAct(const TDrawnScene& scene, const TPoint& at)
{
    mLastScene = &scene;
    RememberSigns(scene);
    mUnder = mOracle->Under(at, mElsewhere);
    mUnderBefore = mUnder ? mOracle->StateOf(mUnder) : "";
    mPartiesBefore = mOracle->PartiesWaiting();
    mSeatedBefore = mOracle->GuestsSeated();
}

void TScreenChecks::AfterAct(bool drag, const TPoint& from, const TPoint& to, const std::string& what, float now)
{
    mNow = now;
    if (!mLastScene)
        return;
    const TDrawnScene& scene = *mLastScene;
    if (drag)
    {
        const std::vector<const void*> seated = mOracle->GuestsSeated();
        const bool newlySeated = std::any_of(seated.begin(), seated.end(), [this](const void* guest) {
            return std::find(mSeatedBefore.begin(), mSeatedBefore.end(), guest) == mSeatedBefore.end();
        });
        if (mOracle->PartiesWaiting() < mPartiesBefore || newlySeated)
            return;
        // A press on an object (a seated guest taken for a waiting one) is a tap on it: the
        // heroine's visit there is followed below as a tap's.
        if (!mUnder)
        {
            if (mOracle->RefusalAt(to) || mOracle->RefusalAt(from))
                Refused(mOracle->RefusalAt(to) ? to : from, what + " dragged from " + Point(from) + " to " + Point(to),
                        now, nullptr, scene);
            else
                Count(mSilentRefusals, "silent-refusals",
                      what + ": the drag from " + Point(from) + " to " + Point(to) + " seated nobody and showed no sign");
            return;
        }
    }
    // The tap queued its visit behind what is left of the visits queued before it, some of which
    // she may have made meanwhile: the same object tapped again as she got there is two visits,
    // the first made, though the list of objects looks as before.
    std::vector<const void*> visits = mOracle->Visits();
    if (mUnder && !visits.empty() && visits.back() == mUnder)
        for (size_t made = 0; made <= mVisits.size(); ++made)
        {
            const size_t left = mVisits.size() - made;
            if (visits.size() != left + 1 ||
                !std::equal(visits.begin(), visits.end() - 1, mVisits.begin() + std::ptrdiff_t(made),
                            [](const void* object, const TVisit& visit) { return object == visit.object; }))
                continue;
            MadeFirst(made, now);
            mVisits.push_back({visits.back(), from, what + " (" + mOracle->NameOf(visits.back()) + ")", now,
                               mOracle->StateOf(visits.back())});
            Follow(scene, now);
            return;
        }
    // The visits made meanwhile, and this one queued, or made at once where she stood.
    const size_t before = mVisits.size();
    Follow(scene, now);
    visits = mOracle->Visits();
    if (mUnder && visits.size() > mVisits.size())
    {
        mVisits.push_back({visits.back(), from, what + " (" + mOracle->NameOf(visits.back()) + ")", now,
                           mOracle->StateOf(visits.back())});
        return;
    }
    if (mUnder && before >= mVisits.size())
    {
        mMade.push_back({mUnder, from, what + " (" + mOracle->NameOf(mUnder) + ")", now, mUnderBefore});
        mWorkAt = from;
        return;
    }
    if (mOracle->RefusalAt(from))
        Refused(from, what + " tapped at " + Point(from), now, nullptr, scene);
    else if (!mElsewhere)
        Count(mSilentRefusals, "silent-refusals",
              what + ": the tap at " + Point(from) + " was taken by nothing and showed no sign");
}

void TScreenChecks::Follow(const TDrawnScene& scene, float now)
{
    const std::vector<const void*> visits = mOracle->Visits();
    // The heroine works through her visits in the order they were tapped: what she still has
    // queued is what is left of ours, the made ones gone from its front.
    size_t made = 0;
    for (; made < mVisits.size(); ++made)
    {
        const size_t left = mVisits.size() - made;
        bool same = left <= visits.size();
        for (size_t i = 0; same && i < left; ++i)
            same = mVisits[made + i].object == visits[i];
        if (same)
            break;
    }
    MadeFirst(made, now);
    // A made visit shows what it did within a moment (a table cleared as she gets there), or its
    // refusal sign.
    for (auto visit = mMade.begin(); visit != mMade.end();)
        if (Judge(*visit, scene, now))
            visit = mMade.erase(visit);
        else
            ++visit;
    // What the next visit finds, as seen now (her hands and the object).
    if (!mVisits.empty())
        mVisits.front().before = mOracle->StateOf(mVisits.front().object);
}

void TScreenChecks::MadeFirst(size_t count, float now)
{
    for (; count > 0; --count)
    {
        mMade.push_back(mVisits.front());
        mWorkAt = mVisits.front().at;
        mMade.back().when = now;
        mVisits.pop_front();
    }
}

bool TScreenChecks::Judge(const TVisit& visit, const TDrawnScene& scene, float now)
{
    TScreenOracle::TServing serving;
    const bool served = mOracle->Serving(visit.object, serving);
    if (mOracle->RefusalAt(visit.at))
        Refused(visit.at, visit.what + " tapped at " + Point(visit.at), now, served ? &serving : nullptr, scene);
    else if (mOracle->StateOf(visit.object) != visit.before)
        return true;
    else if (now - visit.when < kVisitSeconds)
        return false;
    else
        Count(mSilentRefusals, "silent-refusals",
              visit.what + " tapped at " + Point(visit.at) + ": her visit changed nothing and showed no sign (" +
                  visit.before + ")");
    return true;
}

void TScreenChecks::Refused(const TPoint& at, const std::string& what, float now,
                            const TScreenOracle::TServing* serving, const TDrawnScene& scene)
{
    TSignWatch watch;
    watch.at = at;
    watch.what = what;
    watch.when = now;
    watch.own = mOracle->RefusalPictures();
    for (const auto& [key, box] : mSignsBefore)
    {
        TDrawnThing before;
        before.box = box;
        if (Near(before, at))
            watch.before.push_back(key);
    }
    if (serving)
    {
        std::string shown;
        for (const std::vector<TSpritePtr>& order : serving->orders)
        {
            const std::vector<std::string> bubble = Pictures(scene.ThingsOf(order));
            shown += " [" + Joined(bubble) + "]";
            for (const std::vector<TSpritePtr>& dish : serving->dishes)
            {
                const std::vector<std::string> held = Pictures(scene.ThingsOf(dish));
                watch.matching = watch.matching || (!held.empty() && held == bubble);
            }
        }
        if (!watch.matching)
            watch.lacking = serving->lacking;
        if (Logging())
        {
            std::string held;
            for (const std::vector<TSpritePtr>& dish : serving->dishes)
                held += " [" + Joined(Pictures(scene.ThingsOf(dish))) + "]";
            std::printf("paced %6.1f s: served%s, the bubble shows%s\n", double(now), held.c_str(), shown.c_str());
        }
    }
    mSigns.push_back(std::move(watch));
    ReadSigns(scene, 0.0f);
}

void TScreenChecks::ReadSigns(const TDrawnScene& scene, float seconds)
{
    for (TSignWatch& watch : mSigns)
    {
        std::map<std::string, bool> seen;
        // The sign put up for this refusal is new whatever looked like it before.
        const std::vector<const TDrawnThing*> own = scene.ThingsOf(watch.own);
        for (const TDrawnThing& thing : scene.Things())
        {
            if (!Near(thing, watch.at) || thing.alpha < 0.5f)
                continue;
            const std::string key = KeyOf(thing);
            for (const std::string& product : watch.lacking)
                for (const std::string& word : Words(product))
                    if (Lower(key).find(word) != std::string::npos)
                        watch.saysWhatLacks = true;
            const bool ours = std::find(own.begin(), own.end(), &thing) != own.end();
            if (!SignLike(thing) || seen[key] ||
                (!ours && std::find(watch.before.begin(), watch.before.end(), key) != watch.before.end()))
                continue;
            seen[key] = true;
            if (!watch.contrast.count(key))
                watch.contrast[key] = Contrast(scene, thing);
            watch.shown[key] += seconds;
        }
    }
    const float now = mNow;
    for (auto watch = mSigns.begin(); watch != mSigns.end();)
        if (now - watch->when >= kSignWatchSeconds)
        {
            Close(*watch);
            watch = mSigns.erase(watch);
        }
        else
            ++watch;
}

void TScreenChecks::Finish()
{
    for (const TSignWatch& watch : mSigns)
        Close(watch);
    mSigns.clear();
}

void TScreenChecks::Close(const TSignWatch& watch)
{
    std::string signs;
    bool read = false;
    for (const auto& [key, shown] : watch.shown)
    {
        const float contrast = watch.contrast.at(key);
        read = read || (shown >= kReadableSeconds && contrast >= kReadableContrast);
        char figures[64];
        std::snprintf(figures, sizeof figures, " (%.1f s, contrast %.1f)", double(shown), double(contrast));
        signs += (signs.empty() ? "" : ", ") + key + figures;
    }
    if (!read)
        Count(mSilentRefusals, "silent-refusals",
              watch.what + ": refused, " +
                  (signs.empty() ? std::string("no sign drawn there") : "no sign read: " + signs) + " (needs " +
                  std::to_string(kReadableSeconds).substr(0, 3) + " s at contrast " +
                  std::to_string(kReadableContrast).substr(0, 3) + ")");
    if (watch.matching)
        Count(mMatchingRefused, "matching-refused",
              watch.what + ": a dish drawn as its bubble was refused; signs: " + (signs.empty() ? "none" : signs));
    else if (!watch.lacking.empty() && !watch.saysWhatLacks)
        Count(mMatchingRefused, "matching-refused",
              watch.what + ": refused without saying what it lacks (" + Joined(watch.lacking) +
                  "); signs: " + (signs.empty() ? "none" : signs));
}

float TScreenChecks::Contrast(const TDrawnScene& scene, const TDrawnThing& thing)
{
    mContrasts.clear();
    const std::vector<TDrawnThing>& things = scene.Things();
    for (int y = thing.box.top; y < thing.box.bottom; y += 2)
        for (int x = thing.box.left; x < thing.box.right; x += 2)
        {
            if (!scene.DrawnAt(thing, x, y))
                continue;
            uint32_t back = 0;
            for (int below = thing.order - 1; below >= 0; --below)
                if (scene.DrawnAt(things[size_t(below)], x, y))
                {
                    back = scene.ColourAt(things[size_t(below)], x, y);
                    break;
                }
            const double sign = Luminance(scene.ColourAt(thing, x, y));
            const double behind = Luminance(back);
            mContrasts.push_back(float((std::max(sign, behind) + 0.05) / (std::min(sign, behind) + 0.05)));
        }
    if (mContrasts.empty())
        return 0.0f;
    // The contrast a share of the pixels reach: the one at that share from the top.
    const size_t at = size_t(float(mContrasts.size() - 1) * (1.0f - kReadableShare));
    std::nth_element(mContrasts.begin(), mContrasts.begin() + std::ptrdiff_t(at), mContrasts.end());
    return mContrasts[at];
}

} // namespace VT51::Testing
