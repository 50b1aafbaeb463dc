// The browser's automation requests: the page calls starlift_automate with one line (the
// script glue wraps it as window.starlift.automate, whose promise also waits for the
// storage) and gets the reply line back. The picture is drawn at the next animation frame
// after a request.
#include "platform/core/RequestPort.h"

#include <emscripten.h>

#include <memory>

#include "platform/core/FrameLoop.h"

namespace sl {
namespace {

EM_JS(void, starlift_automation_ready, (), { Module.starliftAutomationReady(); });

struct Port {
  RequestPort::Service service;
  std::string reply;
  bool changed = true;  // the first frame shows the scene the program loaded
  bool finished = false;
};

std::unique_ptr<Port>& ThePort() {
  static std::unique_ptr<Port> port;
  return port;
}

}  // namespace

int RequestPort::Serve(Service service, std::istream&, std::ostream&) {
  ThePort() = std::make_unique<Port>(Port{std::move(service)});
  FrameLoop::Run(
      [](double) {
        Port& port = *ThePort();
        if (port.changed && port.service.show) port.service.show();
        port.changed = false;
        return !port.finished;
      },
      {});
  starlift_automation_ready();
  return 0;
}

bool RequestPort::ShowsAfterRequests() { return true; }

}  // namespace sl

extern "C" EMSCRIPTEN_KEEPALIVE const char* starlift_automate(const char* line) {
  auto& port = sl::ThePort();
  if (!port || port->finished) return R"({"ok":false,"error":"the automation session has ended"})";
  port->reply = port->service.answer(line != nullptr ? line : "");
  port->changed = true;
  if (port->service.finished()) {
    port->finished = true;
    if (port->service.finish) port->service.finish();
  }
  return port->reply.c_str();
}
