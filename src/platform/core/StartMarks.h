#pragma once
// Named moments of the game's start, for the page's own timeline: in the browser each is a
// performance.mark, which the first-impression benchmark reads to show where the time to
// the first frame goes. Nothing on the desktop.
namespace sl {

class StartMarks {
 public:
  static void Mark(const char* name);
};

}  // namespace sl
