// Compiled by the layer test: a publish file must not see app/Startup.h.
#include "app/Startup.h"
