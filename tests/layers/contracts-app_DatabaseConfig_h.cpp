// Compiled by the layer test: a contracts file must not see app/DatabaseConfig.h.
#include "app/DatabaseConfig.h"
