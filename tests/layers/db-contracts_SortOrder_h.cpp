// Compiled by the layer test: a db file must not see contracts/SortOrder.h.
#include "contracts/SortOrder.h"
