#pragma once
// The compact byte form of an InputTape. Frames that only repeat the last frame length
// with no input cost a byte per 128; a frame length that is a whole number of 1/1200 s
// (1/60, 1/50, 1/120 ...) is a small number; pointer positions are steps from where that
// pointer last was; buttons' paths and joystick holds seen before are small indices.
// Decoding checks everything: a damaged tape is refused as a whole.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputTape.h"

namespace sl {

class InputTapeCodec {
 public:
  /// Frame lengths are counted in these steps when they fit them exactly.
  static constexpr double kTicksPerSecond = 1200.0;
  /// Limits a decoded tape must keep (far beyond any real run).
  static constexpr uint64_t kMaxFrames = 4'000'000;  // 18 hours at 60 frames a second
  static constexpr size_t kMaxPathLength = 1024;

  static std::string Encode(const InputTape& tape);

  /// Encodes a tape frame by frame, as it is recorded: what it holds is the bytes so far
  /// (a few KB a minute), not the frames.
  class Writer {
   public:
    explicit Writer(const InputSnapshot& start);
    ~Writer();
    Writer(Writer&&) noexcept;
    Writer& operator=(Writer&&) noexcept;
    void Add(const TapeFrame& frame);
    uint64_t frames() const;
    /// Bytes so far.
    size_t size() const;
    /// The tape's bytes, as Encode gives them; the writer is spent.
    std::string Finish();

   private:
    struct State;
    std::unique_ptr<State> state_;
  };
  /// The tape, or nullopt with `error` saying what is wrong.
  static std::optional<InputTape> Decode(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace sl
