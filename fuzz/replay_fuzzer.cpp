// A replay file and its parts on arbitrary bytes: the file as a player might hand it to
// `--replay` (almost always refused by its check sum), the same bytes sealed as a body with
// a right check sum (so the readers of the header, preferences, path, digests and input
// tape see them), and the input tape's own reader. Whatever reads must write back to bytes
// that read the same; nothing may crash, leak or read outside the bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/ByteWriter.h"
#include "platform/core/Log.h"
#include "platform/input/InputTapeCodec.h"
#include "replay/RecordingFile.h"

namespace {

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string Sealed(std::string_view body) {
  sl::ByteWriter file;
  file.Bytes(starlift::RecordingFile::kMagic);
  file.Varint(starlift::RecordingFile::kFormat);
  file.Varint(body.size());
  file.Bytes(body);
  file.Fixed32(Crc32(file.bytes()));
  return file.Take();
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "replay_fuzzer: %s\n", what);
  __builtin_trap();
}

void ReadBack(std::string_view bytes) {
  const starlift::RecordingFile::Loaded loaded = starlift::RecordingFile::Decode(bytes, "fuzz.replay");
  Check(loaded.recording.has_value() || !loaded.error.empty(), "refused without a reason");
  if (!loaded.recording) return;
  const std::string again = starlift::RecordingFile::Encode(*loaded.recording);
  const starlift::RecordingFile::Loaded second = starlift::RecordingFile::Decode(again, "fuzz.replay");
  Check(second.recording.has_value(), "a recording it read does not read back");
  Check(starlift::RecordingFile::Encode(*second.recording) == again, "a recording changed on its way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (sl::Log::SetQuiet(true), true);
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadBack(bytes);
  ReadBack(Sealed(bytes));
  if (auto tape = sl::InputTapeCodec::Decode(bytes)) {
    const std::string again = sl::InputTapeCodec::Encode(*tape);
    auto second = sl::InputTapeCodec::Decode(again);
    Check(second.has_value(), "a tape it read does not read back");
    Check(sl::InputTapeCodec::Encode(*second) == again, "a tape changed on its way back");
  }
  return 0;
}
