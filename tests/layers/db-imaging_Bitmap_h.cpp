// Compiled by the layer test: a db file must not see imaging/Bitmap.h.
#include "imaging/Bitmap.h"
