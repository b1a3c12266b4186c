// Compiled by the layer test: a base file must not see db/Dataset.h.
#include "db/Dataset.h"
