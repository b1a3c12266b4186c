// Compiled by the layer test: a contracts file must not see maintenance/Maintenance.h.
#include "maintenance/Maintenance.h"
