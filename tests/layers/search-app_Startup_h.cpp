// Compiled by the layer test: a search file must not see app/Startup.h.
#include "app/Startup.h"
