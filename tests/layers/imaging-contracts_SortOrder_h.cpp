// Compiled by the layer test: an imaging file must not see contracts/SortOrder.h.
#include "contracts/SortOrder.h"
