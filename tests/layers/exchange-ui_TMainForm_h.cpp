// Compiled by the layer test: a exchange file must not see ui/TMainForm.h.
#include "ui/TMainForm.h"
