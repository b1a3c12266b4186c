#pragma once

#include "support/OwnDatabaseFixture.h"

using SearchFixture = OwnDatabaseFixture;
