// The browser's HTTP: the page's fetch, answered on the game's thread when its promise
// settles (the page calls starlift_http_finished back). Stop forgets what is in flight.
#include "platform/net/HttpTransport.h"

#include <emscripten.h>

#include <map>
#include <string>

namespace sl {
namespace {

// Callbacks by request id; an entry exists only while its answer is still awaited.
std::map<int, HttpTransport::Finished>& InFlight() {
  static std::map<int, HttpTransport::Finished> requests;
  return requests;
}
// Stop does not reset this, so a late answer to a forgotten request cannot reach a newer request's
// callback.
int nextId_ = 1;

// The strings and the body slice are copied before this returns, so the page needs none of the
// caller's memory while the fetch runs.
EM_JS(void, starlift_http_start, (int id, const char* method, const char* url, const char* headers, const char* body,
                                  int bodyLength, int timeoutMs), {
  Module.starliftHttp(id, UTF8ToString(method), UTF8ToString(url), JSON.parse(UTF8ToString(headers)),
                      HEAPU8.slice(body, body + bodyLength), timeoutMs);
});

// Writes the headers as a JSON array of pairs, which keeps their order: Accept with value a"b
// becomes [["Accept","a\"b"]]. Characters below 0x20 are dropped, as JSON strings cannot hold them
// raw.
std::string HeadersJson(const HttpRequest& request) {
  std::string out = "[";
  auto quote = [&out](const std::string& s) {
    out += '"';
    for (const char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += '"';
  };
  for (const auto& [name, value] : request.headers) {
    if (out.size() > 1) out += ',';
    out += '[';
    quote(name);
    out += ',';
    quote(value);
    out += ']';
  }
  return out + "]";
}

}  // namespace

// The callback is stored before the page is called, so an answer always has an entry to find. A
// timeout of 1.5 seconds is passed as 1500.
void HttpTransport::Start(HttpRequest request, Finished finished) {
  const int id = nextId_++;
  InFlight()[id] = std::move(finished);
  starlift_http_start(id, request.method.c_str(), request.url.c_str(), HeadersJson(request).c_str(),
                      request.body.data(), static_cast<int>(request.body.size()),
                      static_cast<int>(request.timeoutSeconds * 1000.0));
}

// Drops the callbacks uncalled; the fetches themselves are not cancelled here, and their answers
// are ignored on arrival.
void HttpTransport::Stop() { InFlight().clear(); }

}  // namespace sl

// The page writes an answer's bytes here before it calls starlift_http_finished.
extern "C" EMSCRIPTEN_KEEPALIVE char* starlift_http_buffer(int size) {
  // One buffer serves all answers, so each must be reported before the next asks for space. The
  // extra byte keeps the text zero-terminated, even at size 0.
  static std::string buffer;
  buffer.assign(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  return buffer.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void starlift_http_finished(int id, int status, const char* body, int bodyLength,
                                                            double retryAfter, const char* error) {
  auto& requests = sl::InFlight();
  const auto found = requests.find(id);
  if (found == requests.end()) return;
  // Taken out of the map before it is called, so the callback may itself call Start or Stop.
  sl::HttpTransport::Finished finished = std::move(found->second);
  requests.erase(found);
  sl::HttpResponse response;
  response.status = status;
  // Copied by length, so zero bytes inside the body survive.
  response.body.assign(body != nullptr ? body : "", body != nullptr ? static_cast<size_t>(bodyLength) : 0);
  response.retryAfterSeconds = retryAfter;
  response.error = error != nullptr ? error : "";
  finished(std::move(response));
}
