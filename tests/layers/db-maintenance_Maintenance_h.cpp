// Compiled by the layer test: a db file must not see maintenance/Maintenance.h.
#include "maintenance/Maintenance.h"
