// Compiled by the layer test: a builders file must not see search/TSearchCriteria.h.
#include "search/TSearchCriteria.h"
