// Compiled by the layer test: a builders file must not see app/Startup.h.
#include "app/Startup.h"
