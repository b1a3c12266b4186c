// Compiled by the layer test: a maintenance file must not see app/Startup.h.
#include "app/Startup.h"
