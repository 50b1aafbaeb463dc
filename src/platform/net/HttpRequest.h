#pragma once
// One HTTP exchange as the game sees it: what to send, and what came back. A status of 0
// means no answer at all (no server, no network, a timeout); `error` then says why.
#include <string>
#include <utility>
#include <vector>

namespace sl {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  /// The whole exchange, connecting included.
  double timeoutSeconds = 20.0;
};

struct HttpResponse {
  /// The HTTP status, or 0 when no answer came.
  int status = 0;
  std::string body;
  /// The value of "Retry-After" in seconds when the server sent one, else -1.
  double retryAfterSeconds = -1.0;
  /// Why no answer came ("" when one did). Never holds the request's headers.
  std::string error;
  bool answered() const { return status != 0; }
};

}  // namespace sl
