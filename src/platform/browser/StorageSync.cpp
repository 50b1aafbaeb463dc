// The browser's storage: the data folder is emscripten's IDBFS mount, a copy in memory of
// the page's IndexedDB store (storage.js mounts and loads it before main). Each change
// starts a copy to IndexedDB; the frame loop and automation replies wait until it is in.
#include "platform/files/StorageSync.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"

namespace sl {
namespace {
EM_JS(void, starlift_storage_changed, (), { Module.starliftStorage.changed(); });
EM_JS(int, starlift_storage_settled, (), { return Module.starliftStorage.settled() ? 1 : 0; });
EM_JS(void, starlift_storage_keep, (), { Module.starliftStorage.keep(); });
}  // namespace

void StorageSync::Changed() { starlift_storage_changed(); }

bool StorageSync::Settled() { return starlift_storage_settled() != 0; }

void StorageSync::KeepStorage() { starlift_storage_keep(); }

}  // namespace sl

// storage.js reports how each copy ended, so failures reach the log like a failed disk write.
extern "C" EMSCRIPTEN_KEEPALIVE void starlift_storage_report(int stored, const char* reason) {
  static bool failing = false;
  if (!stored) {
    if (!failing)
      sl::Log::Error(std::string("Storage: cannot save the data folder to the browser's storage: ") +
                     (reason != nullptr ? reason : "?") +
                     "; it is kept for this session and saved with the next change");
    failing = true;
  } else if (failing) {
    sl::Log::Info("Storage: saving to the browser's storage works again");
    failing = false;
  }
}
