// The desktop's automation requests: lines on standard input, replies on standard output.
#include "platform/core/RequestPort.h"

#include <istream>
#include <ostream>

namespace sl {

int RequestPort::Serve(Service service, std::istream& in, std::ostream& out) {
  std::string line;
  while (!service.finished() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << service.answer(line) << '\n';
    out.flush();
  }
  if (service.finish) service.finish();
  return 0;
}

bool RequestPort::ShowsAfterRequests() { return false; }

}  // namespace sl
