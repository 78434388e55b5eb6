#include "pirateship/sim/customer.h"
