// The desktop's HTTP: libcurl's easy interface on one worker thread, one request at a time
// in the order they came (the game sends a handful a minute). Stop raises a flag every
// transfer checks through curl's progress callback, so a slow server never holds up the
// end of the program.
#include "platform/net/HttpTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace sl {

namespace {

struct Job {
  HttpRequest request;
  HttpTransport::Finished finished;
};

struct Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::thread thread;
  // Atomic because Abandon reads it during a transfer without taking the mutex.
  std::atomic<bool> stopping{false};
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

// Called once per piece of the body, so it appends; returning any other count would make curl fail
// the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// A nonzero result makes curl abort the transfer, which Perform then reports as an error.
int Abandon(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return TheWorker().stopping.load() ? 1 : 0;
}

// "Retry-After: 12" (the delay form; the date form is read as no hint).
size_t ReadHeader(char* data, size_t size, size_t count, void* out) {
  const std::string_view line(data, size * count);
  constexpr std::string_view kName = "retry-after:";
  if (line.size() > kName.size()) {
    bool same = true;
    for (size_t i = 0; i < kName.size() && same; ++i)
      same = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == kName[i];
    if (same) {
      // For "Retry-After: 12" and its line end, the value starts as " 12", loses the space and
      // parses as 12, stopping at the line end. A date starts with a letter, so parsing fails and
      // the output keeps its earlier value.
      std::string_view value = line.substr(kName.size());
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      int seconds = -1;
      if (std::from_chars(value.data(), value.data() + value.size(), seconds).ec == std::errc() && seconds >= 0)
        *static_cast<double*>(out) = seconds;
    }
  }
  return size * count;
}

HttpResponse Perform(const HttpRequest& request) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "the HTTP library could not start";
    return response;
  }
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for a run's bytes
  char problem[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method != "GET") {
    // curl does not copy these bytes, so the request must outlive the transfer; Serve's job does.
    // The explicit size lets a body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
  // Keeps curl from using signals for timeouts, which is needed off the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.retryAfterSeconds);
  // Progress calls are off by default; without this Abandon would never run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Abandon);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, problem);
  const CURLcode code = curl_easy_perform(curl);
  // An HTTP error such as 404 also arrives here, with its status; only a failed transfer takes the
  // other branch, which drops any partial body.
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
  } else {
    response.body.clear();
    response.error = problem[0] != '\0' ? problem : curl_easy_strerror(code);
  }
  // curl only borrows the header list, so it is freed after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

void Serve() {
  Worker& worker = TheWorker();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(worker.mutex);
      // The predicate covers a job queued before the wait began and wake-ups without cause.
      worker.wake.wait(lock, [&] { return worker.stopping.load() || !worker.jobs.empty(); });
      if (worker.stopping.load()) return;
      job = std::move(worker.jobs.front());
      worker.jobs.pop_front();
    }
    // The lock is released by now, so Start can queue more jobs during the transfer. The callback
    // runs on this thread and must not call Stop, which joins it.
    HttpResponse response = Perform(job.request);
    job.finished(std::move(response));
  }
}

}  // namespace

void HttpTransport::Start(HttpRequest request, Finished finished) {
  Worker& worker = TheWorker();
  std::lock_guard lock(worker.mutex);
  if (!worker.thread.joinable()) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
    // An earlier Stop leaves the flag raised, and a new worker would quit at once.
    worker.stopping = false;
    worker.thread = std::thread(Serve);
  }
  worker.jobs.push_back({std::move(request), std::move(finished)});
  worker.wake.notify_one();
}

// Jobs still queued are dropped without their callbacks. The one in progress is aborted, and its
// callback still runs before Stop returns. A later Start makes a new thread.
void HttpTransport::Stop() {
  Worker& worker = TheWorker();
  {
    std::lock_guard lock(worker.mutex);
    if (!worker.thread.joinable()) return;
    worker.stopping = true;
    worker.jobs.clear();
  }
  worker.wake.notify_all();
  // Joined outside the lock, because Serve needs the mutex to wake and see the flag.
  worker.thread.join();
}

}  // namespace sl
