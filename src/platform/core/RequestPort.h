#pragma once
// Where automation requests come from. On the desktop: lines on standard input, each
// answered by one line on standard output, until the input ends or the service is finished;
// Serve returns after `finish`. In the browser the page hands in one line at a time
// (window.starlift.automate) and gets the reply back; Serve returns at once and the
// picture is shown at the page's frames after a request changed it.
#include <functional>
#include <iosfwd>
#include <string>

namespace sl {

class RequestPort {
 public:
  struct Service {
    std::function<std::string(const std::string& line)> answer;
    std::function<bool()> finished;
    /// Draws what the game shows now (used where requests do not draw their frames).
    std::function<void()> show;
    /// Runs once, after the last request.
    std::function<void()> finish;
  };

  /// The exit status (0).
  static int Serve(Service service, std::istream& in, std::ostream& out);
  /// True where Serve shows the picture after each request (the browser), so the frames a
  /// request runs need not each be drawn; false where every frame draws (the desktop).
  static bool ShowsAfterRequests();
};

}  // namespace sl
