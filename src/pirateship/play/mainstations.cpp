#include "pirateship/play/mainstations.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/mainst.h"
#include "progress/levelstart.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Only the pirate ship's levels name the chopper; every other key is the worlds' shared one.
constexpr level_start::TEquipment kShipMeatChopper = {"is_meat_chopper", &TLevelData::mUpgMeatChopper, 2};

// Whether the side's file describes its stations: a station built without its description would
// stand at the screen's corner and cook in no time, so the side is left out, with a debug line.
bool SideDescribed(const char* path, const char* element)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    if (!root)
    {
        oxWriteDbg(str::getFormatted("Warning: pirate-ship level: no %s: the objects it describes are left out", path));
        return false;
    }
    if (!xmlattr::ChildElement(root, element))
    {
        oxWriteDbg(
            str::getFormatted("Warning: pirate-ship level: no \"%s\" in %s: that object is left out", element, path));
        return false;
    }
    return true;
}

template <size_t N>
void NewSide(const TLevelData& record, bool left, std::array<TPSMainSt*, N>& stations)
{
    int ids[N] = {};
    bool any = false;
    for (size_t i = 0; i < N; ++i)
        any |= (ids[i] = TPSMainSt::StationId(record, left, int(i) + 1)) != 0;
    if (!any || !SideDescribed(left ? TPSMainSt::kLeftFile : TPSMainSt::kRightFile,
                               left ? TPSMainSt::kLeftElement : TPSMainSt::kRightElement))
        return;
    for (size_t i = 0; i < N; ++i)
        if (ids[i])
            stations[i] = new TPSMainSt(ids[i], left, record);
    // The fryers' bakeware comes with the safe flames, the iron stoves' with their own step.
    if ((left ? record.mUpgStoveSafeFlames : record.mUpgMrBakeware) > 0)
        for (TPSMainSt* station : stations)
            if (station)
                station->UpgradeBakeware();
}

} // namespace

std::vector<TPSMainSt*> TPSMainStations::InOrder() const
{
    std::vector<TPSMainSt*> stations;
    for (TPSMainSt* station : left)
        if (station)
            stations.push_back(station);
    for (TPSMainSt* station : right)
        if (station)
            stations.push_back(station);
    return stations;
}

namespace ps_stations {

void PrepareRecord(TLevelData& record, const TiXmlElement* level)
{
    level_start::ReadApprenticeGoal(record, level);
    level_start::RaiseSharedEquipment(record, level);
    level_start::RaiseEquipment(record, level, kShipMeatChopper);
}

TPSMainStations NewMainStations(const TLevelData& record)
{
    TPSMainStations stations;
    NewSide(record, true, stations.left);
    NewSide(record, false, stations.right);
    return stations;
}

} // namespace ps_stations
