#include "platform/net/HttpClient.h"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/net/HttpTransport.h"

namespace sl {

namespace {

// The transport may finish a request on its own thread; the answers wait here for the
// game's thread. Each batch of requests belongs to one generation, so an answer that comes
// in after Reset is dropped instead of reaching a game that moved on.
struct Mailbox {
  std::mutex mutex;
  std::deque<std::pair<HttpResponse, HttpClient::Done>> answered;
  uint64_t generation = 0;
};

Mailbox& TheMailbox() {
  static Mailbox box;
  return box;
}

size_t inFlight_ = 0;
HttpClient::Transport testTransport_;

}  // namespace

void HttpClient::Send(HttpRequest request, Done done) {
  Mailbox& box = TheMailbox();
  uint64_t generation = 0;
  {
    std::lock_guard lock(box.mutex);
    generation = box.generation;
  }
  ++inFlight_;
  auto finished = [generation, done = std::move(done)](HttpResponse response) mutable {
    Mailbox& mailbox = TheMailbox();
    std::lock_guard lock(mailbox.mutex);
    if (mailbox.generation == generation) mailbox.answered.emplace_back(std::move(response), std::move(done));
  };
  if (testTransport_)
    testTransport_(std::move(request), std::move(finished));
  else
    HttpTransport::Start(std::move(request), std::move(finished));
}

void HttpClient::Deliver() {
  std::deque<std::pair<HttpResponse, Done>> ready;
  {
    Mailbox& box = TheMailbox();
    std::lock_guard lock(box.mutex);
    ready.swap(box.answered);
  }
  for (auto& [response, done] : ready) {
    if (inFlight_ > 0) --inFlight_;
    if (done) done(response);
  }
}

size_t HttpClient::inFlight() { return inFlight_; }

void HttpClient::SetTransportForTests(Transport transport) { testTransport_ = std::move(transport); }

void HttpClient::Reset() {
  HttpTransport::Stop();
  Mailbox& box = TheMailbox();
  std::lock_guard lock(box.mutex);
  ++box.generation;
  box.answered.clear();
  inFlight_ = 0;
}

}  // namespace sl
