// Compiled by the layer test: a search file must not see models/DatasetTableModel.h.
#include "models/DatasetTableModel.h"
