// The pirate ship (world 1) as a player reads it off one drawn frame (support/drawn_scene.h): the
// guests at the tables and in the car with what their bubbles ask and how they feel, the parties
// waiting by the door, the free seats, the stoves and what lies on them, the supplies, counters,
// holders, taps and machines, the heroine and what her hands hold, the check marks of her walk
// and the lesson's hint. Nothing here asks the level: each fact is read from the pictures drawn,
// by their names, frames and places, and whatever is covered where a player would look is not
// read.
//
//   TPSReading reading;               // keeps its buffers from one look to the next
//   TPSLook look;
//   reading.Read(scene, look);
//   for (const TPSSpot& spot : look.spots) ... spot.kind, spot.gives, spot.orders, look.hands ...
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ox/rect.h"

namespace VT51::Testing {

class TDrawnScene;
struct TDrawnThing;

// The item code a picture of an item shows: a whole simple item (2 to 100) or one part of a dish
// (1000 ... 2000000); 0 for any other picture.
int PSItemCodeOf(const std::string& picture);

// What a player taps in the pirate ship.
enum class ePSSpot
{
    kGuest,        // a guest at a table, or what is left on her tray
    kCar,          // the car at the service window
    kLeftStove,    // a pot of oil (raw 12 and 16)
    kRightStove,   // a grill (raw 15)
    kSupply,       // a crate, tray, bowl or bucket that hands out its item
    kCentreSupply, // a basket whose part goes to the cook
    kHolder,       // a heated holder
    kCounter,      // a dish the cook set down on her counter
    kColaTap,
    kCoffee,
    kTrash,
    kDishOfTheDay,
};

// What a stove shows.
enum class ePSStove
{
    kEmpty,
    kCooking,
    kReady,       // the part done, the green bar full
    kOvercooking, // the red bar runs
    kBurnt,
};

struct TPSSpot
{
    ePSSpot kind = ePSSpot::kSupply;
    const TDrawnThing* picture = nullptr; // what a player taps: its own picture
    TPoint at;                            // where it shows on top, nearest its middle; valid when aimable
    bool aimable = false;                 // some of it shows on top
    TRect box;                            // its picture's box, which names it from one look to the next
    // What a visit offers her hands: a supply's item, a stove's part, a counter's or holder's dish,
    // a full glass or cup, the dish of the day; for a guest the money (1) or the dirty dish (2, 3)
    // her tray shows, or a bonus (1).
    int gives = 0;
    // A guest's order as her bubble shows it, a car's up to three; 0 where none shows.
    std::array<int, 3> orders{};
    int mood = -1;     // the hearts over a guest or car guest (0 to 10), -1 where none shows
    bool busy = false; // a stove cooking, a tap filling, a machine brewing, a guest eating or reading
    bool turn = false; // a stove's bubble asks for its turn (a tool shows over it)
    ePSStove stove = ePSStove::kEmpty;
    int cooks = 0;     // the raw food a stove cooks (12, 15, 16), 0 elsewhere
    int seat = 0;      // a guest's chair, counted from the left (1 to 6), 0 elsewhere
    int marks = 0;     // check marks over it: visits queued to it
    int firstMark = 0; // the lowest number among them (1 for the visit under way), 0 for none
};

// A party waiting in the line by the door: where a press takes it.
struct TPSParty
{
    TPoint at;
    int size = 1;
    int mood = -1;
    TRect box;
};

// A chair nobody sits on and whose tray is clear: where a party may be dropped.
struct TPSSeat
{
    int number = 0; // from the left, 1 to 6
    int table = 0;  // the middle of its table (x): two chairs share a table
    TPoint at;      // the chair's middle
};

struct TPSLook
{
    std::vector<TPSSpot> spots;
    std::vector<TPSParty> line;
    std::vector<TPSSeat> freeSeats;
    bool heroineSeen = false;
    bool heroineWalks = false;
    TRect heroine;
    // What her hands hold as drawn: the first (right) hand, then the second; -1 where a hand holds
    // something whose picture cannot be read (covered).
    std::array<int, 2> hands{};
    int handsShown = 0;         // how many items her picture says she carries (0 to 2)
    int marks = 0;              // check marks drawn: visits queued
    bool hint = false;          // a lesson's hint box shows
    std::vector<TPoint> arrows; // the lesson's arrows: where each points
    std::vector<int> cookMakes; // the parts the cook shows she makes or will make (her icons, her work, her tray)
    bool closed = false;        // the CLOSED sign hangs
};

// Reads frames into looks; the look's and its own buffers are cleared and reused.
class TPSReading
{
public:
    TPSReading();
    ~TPSReading();
    TPSReading(const TPSReading&) = delete;
    TPSReading& operator=(const TPSReading&) = delete;

    void Read(const TDrawnScene& scene, TPSLook& look);

private:
    struct TBuffers;
    std::unique_ptr<TBuffers> mBuffers;
};

} // namespace VT51::Testing
