// The page's timeline (performance.mark), read by the first-impression benchmark.
#include "platform/core/StartMarks.h"

#include <emscripten.h>

namespace sl {
namespace {
EM_JS(void, starlift_mark, (const char* name), {
  if (self.performance && performance.mark) performance.mark('starlift: ' + UTF8ToString(name));
});
}  // namespace

void StartMarks::Mark(const char* name) { starlift_mark(name); }

}  // namespace sl
