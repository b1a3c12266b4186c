// Compiled by the layer test: a contracts file must not see ui/TMainForm.h.
#include "ui/TMainForm.h"
