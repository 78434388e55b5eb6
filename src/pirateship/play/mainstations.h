// The pirate ship's cooking stations as a level builds them from its record, one function that
// the level and the shop's picture of the level share: the fryers on the left and the iron stoves
// on the right, each at the place its station id gives, with their bakeware steps.
//
//   const TPSMainStations stations = ps_stations::NewMainStations(record);
//   for (TPSMainSt* station : stations.InOrder()) ...   // the caller owns them
#pragma once

#include <array>
#include <vector>

#include "progress/leveldata.h"

namespace VT51 {
class TiXmlElement;
}

class TPSMainSt;

struct TPSMainStations
{
    std::array<TPSMainSt*, 2> left{};
    std::array<TPSMainSt*, 3> right{};

    // The stations built, the left ones first, each side in its order.
    std::vector<TPSMainSt*> InOrder() const;
};

namespace ps_stations {

// The record the level of that element is played with: the apprentice's goal read and the
// equipment the element asks for raised.
void PrepareRecord(TLevelData& record, const VT51::TiXmlElement* level);

// New stations for the record (a side whose file does not describe it is left out, with a debug
// line), each upgraded as the record has it.
TPSMainStations NewMainStations(const TLevelData& record);

} // namespace ps_stations
