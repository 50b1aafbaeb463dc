/*
 * Steps the session by a fixed frame time until Frame returns false.
 */
#include "app/HeadlessLoop.h"

namespace sl::app {

int HeadlessLoop::Run(RunSession& session) const {
  while (session.Frame(frameTime_)) {
  }
  return session.Finish();
}

}  // namespace sl::app
