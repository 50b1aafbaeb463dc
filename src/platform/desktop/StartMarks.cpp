// The desktop's start is timed by its own benchmarks: nothing to mark.
#include "platform/core/StartMarks.h"

namespace sl {

void StartMarks::Mark(const char* /*name*/) {}

}  // namespace sl
