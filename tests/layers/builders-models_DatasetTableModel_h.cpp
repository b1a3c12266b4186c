// Compiled by the layer test: a builders file must not see models/DatasetTableModel.h.
#include "models/DatasetTableModel.h"
