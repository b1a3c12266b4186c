// Compiled by the layer test: a publish file must not see models/DatasetTableModel.h.
#include "models/DatasetTableModel.h"
