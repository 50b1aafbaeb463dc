#pragma once
// A folder the order does not name.
#include "platform/core/Clock.h"
