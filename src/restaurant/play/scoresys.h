// TLRScoreSys: the scoring rules of the restaurant levels of worlds 2 to 6. The game window makes
// the one instance and deletes it; guests, cars, tables and the trash bin report their events
// through GetInstance (null outside a level, as in the shop's previews). Positions are the
// screen positions of the objects that caused the events: the texts fly up from there.
#pragma once

#include "ox/vectors.h"

class TLRScoreSys
{
public:
    // Replaces the instance by a new one.
    static void Create();
    static TLRScoreSys* GetInstance() { return gScoreSys; }
    static void Delete();

    virtual ~TLRScoreSys();
    TLRScoreSys(const TLRScoreSys&) = delete;
    TLRScoreSys& operator=(const TLRScoreSys&) = delete;

    // Reads the current world's scores file ("config/{world}/scores.xml"); the game window calls
    // it at every level start.
    void Init();

    // The price of a class 0 to 17 from the world's scores file (guests ask 0 for a snack, 1 for a
    // drink, 4 for a dish); 0 outside that range.
    int GetCost(int index) const;
    // A served order with the dish's quality points; dessert: the order was a dessert.
    void AddDeliver(const VT51::TVec2& position, int quality, bool dessert);
    // A payment of the price by a guest of mood 0 to 10, with its tip.
    void AddMoney(const VT51::TVec2& position, int price, int mood);
    // count guests of colour 1 to 6 seated at a table of their colour.
    void AddColor(int color, int count, const VT51::TVec2& position);
    void AddClear(const VT51::TVec2& position);
    // A guest who leaves unserved; the VIP form for an uncoloured guest or car.
    void AddPenalty(const VT51::TVec2& position);
    void AddVipPenalty(const VT51::TVec2& position);
    // Food thrown away from 0, 1 or 2 hands; 0 changes nothing.
    void AddTrashPenalty(const VT51::TVec2& position, int hands);

    static TLRScoreSys* gScoreSys;

private:
    TLRScoreSys();
};
