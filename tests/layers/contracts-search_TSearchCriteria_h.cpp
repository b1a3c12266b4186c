// Compiled by the layer test: a contracts file must not see search/TSearchCriteria.h.
#include "search/TSearchCriteria.h"
