/*
 * Turns level and walk-grid texts into the progress state a TPSLevel is built from, then seats
 * guests, runs frames and looks for touch points on that level. Select parses both texts into
 * documents the fixture owns and points the progress singleton at their root elements, and
 * BuildSelected constructs the level afterwards. Build does both in that order. TearDown lets go
 * of the level, the pictures and the progress pointers before the base ground goes.
 */
#include "support/ps_level_fixture.h"

#include <functional>

#include "ox/drawspec.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/table.h"
#include "progress/userdata.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace ps_test {

namespace {

std::unique_ptr<TiXmlDocument> Parse(const std::string& text)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text.c_str());
    // A text without a root element fails the test but does not stop it: the document still goes
    // back to the caller, whose root is then null.
    EXPECT_NE(nullptr, document->FirstChildElement()) << text;
    return document;
}

float FloatAttribute(const TiXmlElement* element, const char* name)
{
    // A null element or a missing attribute reads as 0, so Select gets through a level text that
    // failed to parse.
    double value = 0.0;
    if (element)
        element->Attribute(name, &value);
    return float(value);
}

} // namespace

std::string ThreePlaces(const std::string& attributes)
{
    return R"(<level1 level_time="60" goal="1000" expert="2000" )" + attributes +
           R"(><places><place x="12" y="22" type="2"/><place x="20" y="22" type="3"/>)"
           R"(<place x="26" y="22" type="4"/></places></level1>)";
}

std::string GuestLine(int number, const std::vector<TScheduledGuest>& guests)
{
    const std::string line = "line" + std::to_string(number);
    std::string text = "<" + line + ">";
    int entry = 0;
    for (const TScheduledGuest& guest : guests)
    {
        // Entries are numbered from 1 in list order, so two guests become customer1 and customer2.
        text += "<customer" + std::to_string(++entry) + " type=\"" + std::to_string(guest.type) + "\" color=\"" +
                std::to_string(guest.color) + "\" count=\"" + std::to_string(guest.count) + "\"";
        // Zero orders are left out but the others keep their slot number: {14, 0, 4} writes
        // order_1="14" and order_3="4".
        for (size_t order = 0; order < guest.orders.size(); ++order)
            if (guest.orders[order] != 0)
                text += " order_" + std::to_string(order + 1) + "=\"" + std::to_string(guest.orders[order]) + "\"";
        text += " time=\"" + std::to_string(guest.time) + "\" abs_time=\"" + std::to_string(guest.absTime) + "\"/>";
    }
    return text + "</" + line + ">";
}

std::string WithChildren(const std::string& levelXml, const std::string& children)
{
    // The last closing tag is the root's, so the children land after those already there, behind
    // </places> for ThreePlaces. A self-closed root such as <level1/> has no such tag: the check
    // fails and the text comes back unchanged.
    const size_t close = levelXml.rfind("</");
    EXPECT_NE(std::string::npos, close) << levelXml;
    std::string text = levelXml;
    return close == std::string::npos ? text : text.insert(close, children);
}

std::string PSLevelTest::OpenFloor()
{
    constexpr int kFirstRow = 10;
    constexpr int kLastRow = 40;
    // Both end rows count: 40 - 10 + 1 = 31 rows.
    const std::vector<std::string> rows(kLastRow - kFirstRow + 1, std::string(TWalkGrid::kColumns, '.'));
    return restaurant_test::WalkGridXml(rows, 0, kFirstRow);
}

void PSLevelTest::TearDown()
{
    KeepLoadedAssets();
    mLevel.reset();
    mGuestPictures.Clear(); // before the resource manager that made them
    TUserData* progress = TUserData::GetInstance();
    // These point into documents that belong to the fixture, so they must not outlast it in the
    // progress singleton.
    progress->mLevelElement = nullptr;
    progress->mPathElement = nullptr;
    PSTest::TearDown();
}

TLevelData& PSLevelTest::Upgrades()
{
    return TUserData::GetInstance()->mLevelData;
}

void PSLevelTest::Select(const std::string& levelXml, const std::string& pathXml, int levelInWorld)
{
    mLevelDocument = Parse(levelXml);
    mPathDocument = Parse(pathXml);
    TiXmlElement* level = mLevelDocument->FirstChildElement();
    TUserData* progress = TUserData::GetInstance();
    progress->mLevelElement = level;
    progress->mPathElement = mPathDocument->FirstChildElement();
    progress->mWorld = kPirateShip;
    progress->mLevelInWorld = levelInWorld;
    progress->Mode().mCurrLevel = levelInWorld;
    // The full time and the time left start equal.
    progress->mLevelTime = progress->mLevelTimeLeft = FloatAttribute(level, "level_time");
    progress->mLevelGoal = unsigned(FloatAttribute(level, "goal"));
    progress->mLevelExpert = unsigned(FloatAttribute(level, "expert"));
}

TPSLevel& PSLevelTest::Build(const std::string& levelXml, const std::string& pathXml)
{
    // The old level goes before Select replaces the documents it was built on.
    mLevel.reset();
    Select(levelXml, pathXml);
    return BuildSelected();
}

TPSLevel& PSLevelTest::BuildSelected()
{
    // A plain assignment would construct the new level while the old one still exists, and
    // TPSLevel is a singleton.
    mLevel.reset();
    mLevel = std::make_unique<TPSLevel>();
    return *mLevel;
}

TPSGameObject* PSLevelTest::Find(ePSObjectKind kind) const
{
    for (TPSGameObject* object : mLevel->GetObjects())
        if (object->GetObjectID() == kind)
            return object;
    return nullptr;
}

int PSLevelTest::Count(ePSObjectKind kind) const
{
    int count = 0;
    for (TPSGameObject* object : mLevel->GetObjects())
        count += object->GetObjectID() == kind ? 1 : 0;
    return count;
}

std::vector<int> PSLevelTest::Kinds() const
{
    std::vector<int> kinds;
    for (TPSGameObject* object : mLevel->GetObjects())
        kinds.push_back(object->GetObjectID());
    return kinds;
}

TPSCustomer& PSLevelTest::Seat(int table, int state, int type, int order)
{
    // Tables count from 1, so table 1 is index 0; at() throws for a number outside the list.
    TPSCustomerPlace* place = mLevel->GetTables().at(size_t(table - 1));
    auto* guest = new TPSCustomer();
    guest->SetCustomerType(type);
    guest->SetColor(place->GetColor());
    guest->SetOrder(order);
    guest->Init();
    mGuestPictures.Keep(guest->GetPictures());
    // State 0 is set before seating and the requested state after it, so that last change happens
    // to a guest already at the table.
    guest->SetState(0);
    place->SetCustomer(guest);
    guest->SetState(state);
    return *guest;
}

TPSCar* PSLevelTest::RunUntilACarWaits()
{
    const auto waiting = [this]() -> TPSCar* {
        TPSCar* car = mLevel->GetCarPlace() ? mLevel->GetCarPlace()->GetCar() : nullptr;
        return car && car->GetState() == TPSCar::kStateWaiting ? car : nullptr;
    };
    // The check comes before each frame, so a car that already waits costs no time.
    for (int frame = 0; frame < 500 && !waiting(); ++frame)
        Frame(50, [&](float dt) { mLevel->Update(dt); });
    return waiting();
}

namespace {

// The first point around the object, ring by ring outwards, that the test accepts; touch areas
// are boxes around the object's position of at most a few hundred pixels.
TPoint FirstPointAround(TPSGameObject& object, const std::function<bool(const TPoint&)>& accept)
{
    const TVec2 centre = object.GetPosition();
    for (int radius = 0; radius <= 200; radius += 4)
        for (int dy = -radius; dy <= radius; dy += 4)
            for (int dx = -radius; dx <= radius; dx += 4)
            {
                // Only the ring's edge is tried, as smaller rings covered the inside: at radius 8,
                // (8, -4) is tested and (4, -4) is skipped. Radius 0 tries the centre itself.
                if (std::abs(dx) != radius && std::abs(dy) != radius)
                    continue;
                const TPoint point(int(centre.x) + dx, int(centre.y) + dy);
                if (accept(point))
                    return point;
            }
    return TPoint(-1, -1);
}

const TDrawSpec& NeutralSpec()
{
    static const TDrawSpec neutral(TVec2(), 1.0f, 1.0f, 0);
    return neutral;
}

} // namespace

TPoint PSLevelTest::Inside(TPSGameObject& object)
{
    return FirstPointAround(object, [&](const TPoint& point) { return object.HitTest(point, NeutralSpec()); });
}

TPoint PSLevelTest::Uncovered(TPSGameObject& object) const
{
    return FirstPointAround(object, [&](const TPoint& point) {
        // The first object in the list that accepts the point decides: if it is another one, the
        // point is refused even where this object would accept it too.
        for (TPSGameObject* candidate : mLevel->GetObjects())
            if (candidate->HitTest(point, NeutralSpec()))
                return candidate == &object;
        return false;
    });
}

} // namespace ps_test
