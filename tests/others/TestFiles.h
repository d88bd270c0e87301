// Reading the shared course files and the small fixtures of these tests: the common test
// helpers (which split bytes into lines as the course reader does).
#pragma once

#include "support/TestSupport.h"
