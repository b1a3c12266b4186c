// Compiled by the layer test: a publish file must not see ui/TMainForm.h.
#include "ui/TMainForm.h"
