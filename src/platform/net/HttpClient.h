#pragma once
// HTTP for the game without ever waiting on it: Send hands a request to the host's
// transport and returns; its callback runs on the game's thread inside a later Deliver()
// (called once per frame by whoever owns the requests), never inside Send. Tests put a
// transport of their own in place of the host's.
#include <cstddef>
#include <functional>

#include "platform/net/HttpRequest.h"

namespace sl {

class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  /// Stands in for the host's transport (tests): answers through `finished`, at once or
  /// later, from any thread.
  using Transport = std::function<void(HttpRequest, std::function<void(HttpResponse)> finished)>;

  static void Send(HttpRequest request, Done done);
  /// Runs the callbacks of the requests answered since the last call, in the order they
  /// finished.
  static void Deliver();
  /// Requests sent whose callback has not run yet.
  static size_t inFlight();

  static void SetTransportForTests(Transport transport);
  /// Stops the transport and drops every callback not yet run (end of the program, tests).
  static void Reset();
};

}  // namespace sl
