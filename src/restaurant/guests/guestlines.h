// The code tables behind the guest lines of a level file: the guest kind each world gives a
// "type", and the products each world gives an order id.
#pragma once

#include "restaurant/kitchen/order.h"

// The guest kind of a line's "type" in the world; types a world does not list give its default.
int ConverCustomerType(int world, int type);
// The order of an id in the world's menu; an unknown world or id gives the empty order.
TLROrder ConverCustomerOrder(int world, int id);
// The order ids (low to high, both included) of which a big eater or a generous guest of the world
// takes one at random as the second order after the meal; false where the world has none.
bool SecondOrderIds(int world, int& low, int& high);
