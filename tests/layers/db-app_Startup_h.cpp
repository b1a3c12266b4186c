// Compiled by the layer test: a db file must not see app/Startup.h.
#include "app/Startup.h"
