// The browser's side of the player's files: a download made from a Blob (an <a download>
// clicked by the page), and one hidden <input type=file> that the page clicks to open the
// picker. Both run in the frame that handles the player's tap, so the browser still counts
// them as the player's own action (a picker opened without one is refused). The chosen
// file's bytes come back through starlift_files_chosen once the browser has read them.
#include "platform/files/PlayerFiles.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/Log.h"

namespace sl {
namespace {

PlayerFiles::ChosenFile& Waiting() {
  static PlayerFiles::ChosenFile chosen;
  return chosen;
}

/// Where the page puts a chosen file's bytes; handed on whole, so nothing stays behind.
std::string& Arrived() {
  static std::string bytes;
  return bytes;
}

EM_JS(int, starlift_files_download, (const char* name, const char* bytes, int size), {
  try {
    const url = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);  // the browser may still be saving it
    return 1;
  } catch (error) {
    console.warn('Starlift: the download did not start: ' + error);
    return 0;
  }
});

EM_JS(void, starlift_files_choose, (int maxBytes), {
  let input = Module.starliftPicker;
  if (!input) {
    input = Module.starliftPicker = document.createElement('input');
    input.type = 'file';
    input.hidden = true;
    document.body.appendChild(input);
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      input.value = "";  // choosing the same file again is a change too
      if (!file) return;
      const chosen = (bytes, error) => {
        const size = bytes ? bytes.length : 0;
        const at = Module.ccall('starlift_files_buffer', 'number', ['number'], [size]);
        if (size) HEAPU8.set(bytes, at);
        Module.ccall('starlift_files_chosen', null, ['string', 'number', 'string'], [file.name, size, error]);
      };
      if (file.size > input.maxBytes) return chosen(null, 'the file is too large');
      file.arrayBuffer().then((data) => chosen(new Uint8Array(data), ""),
                              (error) => chosen(null, 'the file could not be read (' + (error.message || error) + ')'));
    });
  }
  input.maxBytes = maxBytes;
  input.click();
});

}  // namespace

bool PlayerFiles::Offered() { return true; }

bool PlayerFiles::Download(const std::string& name, const std::string& bytes) {
  const bool started = starlift_files_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
  if (started) Log::Info("Files: " + name + " handed to the browser as a download");
  else Log::Warning("Files: the browser did not take the download of " + name);
  return started;
}

void PlayerFiles::Choose(std::size_t maxBytes, ChosenFile chosen) {
  Waiting() = std::move(chosen);
  starlift_files_choose(static_cast<int>(std::min<std::size_t>(maxBytes, INT_MAX)));
}

}  // namespace sl

// The page writes a chosen file's bytes here before it calls starlift_files_chosen.
extern "C" EMSCRIPTEN_KEEPALIVE char* starlift_files_buffer(int size) {
  sl::Arrived().assign(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  return sl::Arrived().data();
}

// The chosen file's `size` bytes are in the buffer above.
extern "C" EMSCRIPTEN_KEEPALIVE void starlift_files_chosen(const char* name, int size, const char* error) {
  sl::PlayerFiles::Chosen file;
  file.bytes = std::move(sl::Arrived());
  sl::Arrived() = std::string();
  file.bytes.resize(static_cast<size_t>(size > 0 ? size : 0));
  file.name = name != nullptr ? name : "";
  file.error = error != nullptr ? error : "";
  if (!file.error.empty()) file.bytes.clear();
  sl::PlayerFiles::ChosenFile chosen = std::move(sl::Waiting());
  sl::Waiting() = nullptr;
  if (chosen) chosen(file);
}
