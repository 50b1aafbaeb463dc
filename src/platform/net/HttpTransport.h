#pragma once
// The host's side of HTTP (src/platform/desktop: libcurl on a worker thread; src/platform/
// browser: the page's fetch). Start returns at once; `finished` runs exactly once per
// request, on any thread (HttpClient hands it to the frame that follows). Stop abandons
// what is in flight (their `finished` may still run, with no answer) and returns once no
// request touches the game any more.
#include <functional>

#include "platform/net/HttpRequest.h"

namespace sl {

class HttpTransport {
 public:
  using Finished = std::function<void(HttpResponse)>;
  static void Start(HttpRequest request, Finished finished);
  static void Stop();
};

}  // namespace sl
