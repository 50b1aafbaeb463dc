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
  /// What one frame's input may come to once decoded, in bytes (a frame of a real run
  /// holds a few entries; a finger's whole path in one frame is a few hundred).
  static constexpr size_t kMaxFrameInputBytes = 64u << 10;
  /// What a whole tape's input may come to once decoded, in bytes: a tape of short entries
  /// that each stand for a long path cannot grow past it.
  static constexpr size_t kMaxInputBytes = 64u << 20;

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
  /// Reads a tape a frame at a time from its bytes (which it keeps): what it holds is the
  /// bytes, the paths and holds seen so far (at most 4096 of each) and one frame's input.
  class Reader {
   public:
    enum class Step { Frame, End, Damaged };
    explicit Reader(std::string bytes);
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;
    /// What was held when the first frame began (read at once).
    const InputSnapshot& start() const { return start_; }
    /// The next frame into `frame`; End after the last one, once the tape's close checks
    /// out; Damaged (and error()) on anything wrong, from then on.
    Step Next(TapeFrame& frame);
    /// Frames read so far.
    uint64_t frames() const;
    const std::string& error() const { return error_; }

   private:
    struct State;
    std::unique_ptr<State> state_;
    InputSnapshot start_;
    std::string error_;
    bool damaged_ = false;
  };

  /// Reads the whole tape without keeping it: its frame count, or nullopt with `error`.
  static std::optional<uint64_t> Check(std::string_view bytes, std::string* error = nullptr);
  /// The tape, or nullopt with `error` saying what is wrong.
  static std::optional<InputTape> Decode(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace sl
