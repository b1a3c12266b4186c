// Compiled by the layer test: a search file must not see ui/TMainForm.h.
#include "ui/TMainForm.h"
