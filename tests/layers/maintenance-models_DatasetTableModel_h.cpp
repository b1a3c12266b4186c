// Compiled by the layer test: a maintenance file must not see models/DatasetTableModel.h.
#include "models/DatasetTableModel.h"
