/*
 * Defines RefreshNeighbourLinks with an empty body, so calling it changes nothing.
 */
#include "pirateship/sim/customer.h"
void TPSCustomer::RefreshNeighbourLinks() {}
