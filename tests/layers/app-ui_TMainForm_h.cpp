// Compiled by the layer test: a app file must not see ui/TMainForm.h.
#include "ui/TMainForm.h"
