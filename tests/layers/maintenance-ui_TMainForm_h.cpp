// Compiled by the layer test: a maintenance file must not see ui/TMainForm.h.
#include "ui/TMainForm.h"
