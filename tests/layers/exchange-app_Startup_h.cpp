// Compiled by the layer test: a exchange file must not see app/Startup.h.
#include "app/Startup.h"
