// The runner of the engine's tests, natively, under wine and under node.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include "doctest.h"
