/*
 * Packs recorded input into a byte string and plays it back frame by frame. Encoder and Decoder
 * mirror each other: what one writes the other reads in the same order and with the same scales,
 * and both keep the same running state, so a change on one side needs its twin. The bytes are a
 * start snapshot, then entries, then an end op with the frame count. Input entries come before the
 * run that carries them, so the decoder gathers them until a run op releases a frame.
 */
#include "platform/input/InputTapeCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/ByteReader.h"
#include "platform/core/ByteWriter.h"

namespace sl {

namespace {

// One byte per operation, then its arguments.
enum Op : uint8_t {
  // These values are the tape format itself. They must stay below 0x80, since a byte with its top
  // bit set is read as a short run.
  kEnd = 0x00,
  kRun = 0x01,          // varint n: n frames at the current length, the first carrying the
                        // items given since the last run
  kFrameTime = 0x02,    // the current frame length from now on
  kKeyDown = 0x10,      // key
  kKeyUp = 0x11,
  kPointerDown = 0x12,  // pointer id, x, y (steps from that pointer's last position)
  kPointerMove = 0x13,
  kPointerUp = 0x14,
  kGamepadStick = 0x15,  // device, x, y (in steps of 1/32767, the stick's own)
  kGamepadPause = 0x16,
  kGamepadSubmit = 0x17,
  kGamepadBack = 0x18,
  kGamepadRemoved = 0x19,  // device
  kFocusLost = 0x1A,
  kFocusGained = 0x1B,
  kScreen = 0x1C,          // width, height: the window size of the pointer events that follow
  kClick = 0x20,           // path
  kJoystick = 0x21,        // hold (index of one seen before, or new: h, v)
  kReleaseJoystick = 0x22,
  kDrag = 0x23,            // path, dx, seconds
};
// Runs of 1 to 128 frames are a single byte of their own.
constexpr uint8_t kShortRun = 0x80;
constexpr float kStickScale = 32767.0f;
constexpr float kHoldScale = 256.0f;
// A key numbered after Enter would be refused on reading. ReadSnapshot shifts 1u by this count, so
// it has to stay below 32.
constexpr int kKeyCount = static_cast<int>(InputKey::Enter) + 1;
// Writer and reader must stop learning at the same size, or their indices would part. Past it a
// new path or hold is still written in full but gets no index, and a new pointer id is not
// tracked.
constexpr size_t kMaxDictionary = 4096;

// The low bit tells two forms apart: an even number is a tick count doubled, 1 announces a raw
// double. 1/60 s is 20 ticks, written as 40; 1/144 s is 8.33 ticks, so it goes raw.
void WriteFrameTime(ByteWriter& w, double t) {
  const double ticks = t * InputTapeCodec::kTicksPerSecond;
  // The range test guards llround, which has no defined result for NaN or huge values. Minus zero
  // passes ticks >= 0.0 but would come back as plain zero, so the sign test sends it to the raw
  // form.
  if (std::isfinite(ticks) && ticks >= 0.0 && ticks < 1e9 && !std::signbit(t)) {
    const auto n = static_cast<uint64_t>(std::llround(ticks));
    // Repeats the reader's division: ticks are used only when they give back exactly the same
    // double.
    if (static_cast<double>(n) / InputTapeCodec::kTicksPerSecond == t) {
      w.Varint(n << 1);
      return;
    }
  }
  w.Varint(1);
  w.Double(t);
}

double ReadFrameTime(ByteReader& r) {
  const uint64_t u = r.Varint();
  if (u == 1) {
    const double t = r.Double();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(t >= 0.0 && t <= 3600.0)) r.Fail();
    return t;
  }
  if ((u & 1u) || u > (uint64_t{2000000000} << 1)) r.Fail();
  return static_cast<double>(u >> 1) / InputTapeCodec::kTicksPerSecond;
}

// Strings and holds seen before are referred to by their place in the list: 0 means a new
// one follows and joins the list.
class Dictionary {
 public:
  void WritePath(ByteWriter& w, const std::string& path) {
    auto it = paths_.find(path);
    if (it != paths_.end()) {
      // Indices are shifted by one to leave 0 free: the first path is stored as 0 and referred to
      // as 1, which ReadPath turns back into list_[0].
      w.Varint(it->second + 1);
      return;
    }
    w.Varint(0);
    w.String(path);
    if (paths_.size() < kMaxDictionary) paths_.emplace(path, paths_.size());
  }
  void WriteHold(ByteWriter& w, Vector2 hold) {
    // Compared by bits, so a reference never swaps 0.0 for -0.0, which == would treat as equal.
    for (size_t i = 0; i < holds_.size(); ++i)
      if (SameBits(holds_[i], hold)) {
        w.Varint(i + 1);
        return;
      }
    w.Varint(0);
    w.Float(hold.x, kHoldScale);
    w.Float(hold.y, kHoldScale);
    if (holds_.size() < kMaxDictionary) holds_.push_back(hold);
  }

  std::string ReadPath(ByteReader& r) {
    const uint64_t i = r.Varint(list_.size());
    if (!r.ok()) return {};
    if (i > 0) return list_[i - 1];
    std::string path = r.String(InputTapeCodec::kMaxPathLength);
    if (r.ok() && list_.size() < kMaxDictionary) list_.push_back(path);
    return path;
  }
  Vector2 ReadHold(ByteReader& r) {
    const uint64_t i = r.Varint(holds_.size());
    if (!r.ok()) return Vector2(0.0f);
    if (i > 0) return holds_[i - 1];
    Vector2 hold;
    hold.x = r.Float(kHoldScale);
    hold.y = r.Float(kHoldScale);
    if (r.ok() && holds_.size() < kMaxDictionary) holds_.push_back(hold);
    return hold;
  }

 private:
  static bool SameBits(Vector2 a, Vector2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  std::map<std::string, size_t> paths_;  // writing
  std::vector<std::string> list_;        // reading
  std::vector<Vector2> holds_;
};

// Where each pointer was last, so a move is a step of a few pixels.
class PointerTrack {
 public:
  Vector2 Last(int pointerId) const {
    auto it = last_.find(pointerId);
    return it == last_.end() ? Vector2(0.0f) : it->second;
  }
  void Set(int pointerId, Vector2 position) {
    // A full table still updates the ids it holds; others are measured from (0, 0) each time.
    // Encoder and Decoder must agree on which ids are tracked, or later steps would lead to other
    // positions.
    if (last_.size() < kMaxDictionary || last_.count(pointerId)) last_[pointerId] = position;
  }

 private:
  std::map<int, Vector2> last_;
};

// The fields have a fixed order and no op bytes, so ReadSnapshot has to follow it exactly. The
// byte before the override tells whether its two floats follow.
void WriteSnapshot(ByteWriter& w, const InputSnapshot& s) {
  w.Varint(s.keysHeld);
  w.Float(s.stick.x, kStickScale);
  w.Float(s.stick.y, kStickScale);
  w.Signed(s.stickDevice);
  w.Byte(s.joystickOverride ? 1 : 0);
  if (s.joystickOverride) {
    w.Float(s.joystickOverride->x, kHoldScale);
    w.Float(s.joystickOverride->y, kHoldScale);
  }
  w.Byte(s.hasFocus ? 1 : 0);
}

InputSnapshot ReadSnapshot(ByteReader& r) {
  InputSnapshot s;
  s.keysHeld = static_cast<unsigned>(r.Varint((1u << kKeyCount) - 1));
  s.stick.x = r.Float(kStickScale);
  s.stick.y = r.Float(kStickScale);
  s.stickDevice = static_cast<int>(r.Signed(-1, 1 << 30));
  const uint8_t held = r.Byte();
  if (held > 1) r.Fail();
  if (held == 1) {
    Vector2 v;
    v.x = r.Float(kHoldScale);
    v.y = r.Float(kHoldScale);
    s.joystickOverride = v;
  }
  const uint8_t focus = r.Byte();
  if (focus > 1) r.Fail();
  s.hasFocus = focus == 1;
  return s;
}

// Writes entries as frames come in, with one piece pending: run_ counts frames seen but not yet
// written. Finish closes that run, so it comes once, after the last Add.
class Encoder {
 public:
  explicit Encoder(const InputSnapshot& start) { WriteSnapshot(w_, start); }

  void Add(const TapeFrame& frame) {
    ++frames_;
    // Compared as bits, so 0.0 and -0.0 are different lengths and a NaN matches itself. The first
    // frame has nothing to match, so its length is always written.
    const bool sameTime = haveTime_ && std::bit_cast<uint64_t>(frame.frameTime) == std::bit_cast<uint64_t>(frameTime_);
    if (frame.items.empty() && sameTime) {
      ++run_;
      return;
    }
    // The open run must be closed before anything of this frame is written; otherwise its time and
    // input would apply to the earlier frames.
    Flush();
    if (!sameTime) {
      w_.Byte(kFrameTime);
      WriteFrameTime(w_, frame.frameTime);
      frameTime_ = frame.frameTime;
      haveTime_ = true;
    }
    for (const TapeItem& item : frame.items) Item(item);
    // This frame opens the new run and carries the items just written. Three quiet frames of equal
    // length after it make run_ 4, flushed as the single byte 0x83.
    run_ = 1;
  }

  std::string Finish() {
    Flush();
    w_.Byte(kEnd);
    w_.Varint(frames_);  // the count closes the tape, so it can be written as it goes
    return w_.Take();
  }

  uint64_t frames() const { return frames_; }
  size_t size() const { return w_.size(); }

 private:
  void Flush() {
    if (run_ == 0) return;
    if (run_ <= 128) {
      // Stores the length less one, as an empty run is never written: 1 frame is 0x80, 128 frames
      // are 0xFF, and 129 need kRun with a varint.
      w_.Byte(static_cast<uint8_t>(kShortRun | (run_ - 1)));
    } else {
      w_.Byte(kRun);
      w_.Varint(run_);
    }
    run_ = 0;
  }

  void Pointer(uint8_t op, const InputEvent& e) {
    // The window size goes out only when it changes, and always before the first pointer entry,
    // which the decoder refuses without one.
    if (!haveScreen_ || std::memcmp(&screen_, &e.screenSize, sizeof screen_) != 0) {
      w_.Byte(kScreen);
      w_.Float(e.screenSize.x);
      w_.Float(e.screenSize.y);
      screen_ = e.screenSize;
      haveScreen_ = true;
    }
    w_.Byte(op);
    w_.Signed(e.pointerId);
    // Last is read before Set replaces it, the order Decoder::Pointer follows too. A release does
    // not clear the track.
    const Vector2 last = pointers_.Last(e.pointerId);
    w_.FloatNear(e.position.x, last.x);
    w_.FloatNear(e.position.y, last.y);
    pointers_.Set(e.pointerId, e.position);
  }

  void Item(const TapeItem& item) {
    using T = InputEvent::Type;
    using K = TapeItem::Kind;
    switch (item.kind) {
      case K::Click:
        w_.Byte(kClick);
        dictionary_.WritePath(w_, item.path);
        return;
      case K::Joystick:
        w_.Byte(kJoystick);
        dictionary_.WriteHold(w_, item.value);
        return;
      case K::ReleaseJoystick: w_.Byte(kReleaseJoystick); return;
      case K::Drag:
        w_.Byte(kDrag);
        dictionary_.WritePath(w_, item.path);
        w_.Float(item.value.x);
        w_.Float(item.value.y, 1000.0f);
        return;
      case K::Event: break;
    }
    const InputEvent& e = item.event;
    switch (e.type) {
      case T::KeyDown:
      case T::KeyUp:
        w_.Byte(e.type == T::KeyDown ? kKeyDown : kKeyUp);
        w_.Byte(static_cast<uint8_t>(e.key));
        return;
      case T::PointerDown: Pointer(kPointerDown, e); return;
      case T::PointerMove: Pointer(kPointerMove, e); return;
      case T::PointerUp: Pointer(kPointerUp, e); return;
      case T::GamepadStick:
        w_.Byte(kGamepadStick);
        w_.Signed(e.device);
        w_.Float(e.stick.x, kStickScale);
        w_.Float(e.stick.y, kStickScale);
        return;
      case T::GamepadPause: w_.Byte(kGamepadPause); return;
      case T::GamepadSubmit: w_.Byte(kGamepadSubmit); return;
      case T::GamepadBack: w_.Byte(kGamepadBack); return;
      case T::GamepadRemoved:
        w_.Byte(kGamepadRemoved);
        w_.Signed(e.device);
        return;
      case T::FocusLost: w_.Byte(kFocusLost); return;
      case T::FocusGained: w_.Byte(kFocusGained); return;
      // Writes nothing, yet its frame still counts: Add sets run_ to 1 whatever the items
      // produced.
      case T::Quit: return;  // never on a tape
    }
  }

  ByteWriter w_;
  uint64_t frames_ = 0;
  uint64_t run_ = 0;
  double frameTime_ = 0.0;
  bool haveTime_ = false;
  Vector2 screen_{0.0f};
  bool haveScreen_ = false;
  PointerTrack pointers_;
  Dictionary dictionary_;
};

// Reads a tape a frame at a time, so playing one holds its bytes, the lists of paths and
// holds seen so far and one frame's input, never the decoded frames.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : r_(bytes) {}

  bool Start(InputSnapshot& start, std::string* error) {
    start = ReadSnapshot(r_);
    if (!r_.ok()) return Refuse(error, "its start is damaged");
    return true;
  }

  using Step = InputTapeCodec::Reader::Step;

  // Reads entries until a run op completes a frame: input gathers in items_, while time and screen
  // entries only change state. The run's first frame takes the items; the rest are served empty
  // from runLeft_ without touching the bytes.
  Step Next(TapeFrame& frame, std::string* error) {
    if (done_) return Step::End;
    if (runLeft_ > 0) {
      --runLeft_;
      frame.frameTime = frameTime_;
      frame.items.clear();
      return Step::Frame;
    }
    while (r_.ok()) {
      const uint8_t op = r_.Byte();
      if (!r_.ok()) break;
      if (op == kEnd) {
        if (!items_.empty()) return Damaged(error, "input is left without a frame");
        const uint64_t count = r_.Varint(InputTapeCodec::kMaxFrames);
        if (!r_.ok()) break;
        if (frames_ != count) return Damaged(error, "its frames do not add up");
        if (!r_.atEnd()) return Damaged(error, "bytes follow its end");
        done_ = true;
        return Step::End;
      }
      uint64_t run = 0;
      if (op & kShortRun) {
        run = (op & 0x7Fu) + 1;
      } else if (op == kRun) {
        run = r_.Varint(InputTapeCodec::kMaxFrames);
        // A run of 0 would make run - 1 wrap round to a huge count below.
        if (run == 0) r_.Fail();
      } else if (op == kFrameTime) {
        frameTime_ = ReadFrameTime(r_);
        haveTime_ = true;
        continue;
      } else {
        if (!Item(op)) return Damaged(error, why_ != nullptr ? why_ : "it holds an unknown entry");
        continue;
      }
      if (!r_.ok()) break;
      // A run before any frame length has no time to give its frames. frames_ never exceeds
      // kMaxFrames, so the subtraction cannot wrap.
      if (!haveTime_ || run > InputTapeCodec::kMaxFrames - frames_) return Damaged(error, "its frames do not add up");
      // The whole run is counted as it opens, so frames_ already includes frames still to be
      // handed out.
      frames_ += run;
      runLeft_ = run - 1;
      frame.frameTime = frameTime_;
      // Cleared before the swap, so the caller's old items do not turn up in the next frame;
      // items_ gets the caller's buffer for reuse.
      frame.items.clear();
      frame.items.swap(items_);
      frameBytes_ = 0;
      return Step::Frame;
    }
    return Damaged(error, "it is cut short or damaged");
  }

  uint64_t frames() const { return frames_; }

 private:
  static bool Refuse(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return false;
  }
  // Sets done_ to stop further reading. A later Next here would answer End, so Reader keeps its
  // own damaged_ flag to go on answering Damaged.
  Step Damaged(std::string* error, const char* why) {
    Refuse(error, why);
    done_ = true;
    runLeft_ = 0;
    return Step::Damaged;
  }

  // What an entry costs once decoded, counted against the frame's and the tape's budget.
  bool Charge(const TapeItem& item) {
    // Counts the decoded size, not the bytes read; the item's own size makes entries without a
    // path cost something too.
    const size_t bytes = sizeof(TapeItem) + item.path.size();
    frameBytes_ += bytes;
    totalBytes_ += bytes;
    if (frameBytes_ > InputTapeCodec::kMaxFrameInputBytes) {
      why_ = "a frame holds more input than any run could";
      return false;
    }
    if (totalBytes_ > InputTapeCodec::kMaxInputBytes) {
      why_ = "it holds more input than any run could";
      return false;
    }
    return true;
  }

  bool Add(TapeItem item) {
    if (!Charge(item)) return false;
    items_.push_back(std::move(item));
    return true;
  }

  bool Pointer(InputEvent::Type type) {
    if (!haveScreen_) return false;
    TapeItem item;
    item.event.type = type;
    item.event.screenSize = screen_;
    item.event.pointerId = static_cast<int>(r_.Signed(-(1 << 30), 1 << 30));
    const Vector2 last = pointers_.Last(item.event.pointerId);
    item.event.position.x = r_.FloatNear(last.x);
    item.event.position.y = r_.FloatNear(last.y);
    if (!r_.ok()) return false;
    pointers_.Set(item.event.pointerId, item.event.position);
    return Add(std::move(item));
  }

  bool Event(InputEvent::Type type) {
    TapeItem item;
    item.event.type = type;
    return Add(std::move(item));
  }

  bool Item(uint8_t op) {
    using T = InputEvent::Type;
    using K = TapeItem::Kind;
    switch (op) {
      case kKeyDown:
      case kKeyUp: {
        const uint8_t key = r_.Byte();
        if (!r_.ok() || key >= kKeyCount) return false;
        TapeItem item;
        item.event.type = op == kKeyDown ? T::KeyDown : T::KeyUp;
        item.event.key = static_cast<InputKey>(key);
        return Add(std::move(item));
      }
      case kPointerDown: return Pointer(T::PointerDown);
      case kPointerMove: return Pointer(T::PointerMove);
      case kPointerUp: return Pointer(T::PointerUp);
      case kGamepadStick: {
        TapeItem item;
        item.event.type = T::GamepadStick;
        item.event.device = static_cast<int>(r_.Signed(-(1 << 30), 1 << 30));
        item.event.stick.x = r_.Float(kStickScale);
        item.event.stick.y = r_.Float(kStickScale);
        if (!r_.ok()) return false;
        return Add(std::move(item));
      }
      case kGamepadPause: return Event(T::GamepadPause);
      case kGamepadSubmit: return Event(T::GamepadSubmit);
      case kGamepadBack: return Event(T::GamepadBack);
      case kGamepadRemoved: {
        TapeItem item;
        item.event.type = T::GamepadRemoved;
        item.event.device = static_cast<int>(r_.Signed(-(1 << 30), 1 << 30));
        if (!r_.ok()) return false;
        return Add(std::move(item));
      }
      case kFocusLost: return Event(T::FocusLost);
      case kFocusGained: return Event(T::FocusGained);
      // Yields no item and costs no budget; it sets the size that Pointer copies into the events
      // after it.
      case kScreen:
        screen_.x = r_.Float();
        screen_.y = r_.Float();
        haveScreen_ = r_.ok();
        return r_.ok();
      case kClick:
      case kDrag: {
        TapeItem item;
        item.kind = op == kClick ? K::Click : K::Drag;
        item.path = dictionary_.ReadPath(r_);
        if (op == kDrag) {
          item.value.x = r_.Float();
          item.value.y = r_.Float(1000.0f);
        }
        if (!r_.ok()) return false;
        return Add(std::move(item));
      }
      case kJoystick: {
        TapeItem item;
        item.kind = K::Joystick;
        item.value = dictionary_.ReadHold(r_);
        if (!r_.ok()) return false;
        return Add(std::move(item));
      }
      case kReleaseJoystick: {
        TapeItem item;
        item.kind = K::ReleaseJoystick;
        return Add(std::move(item));
      }
      default: return false;
    }
  }

  ByteReader r_;
  double frameTime_ = 0.0;
  bool haveTime_ = false;
  bool done_ = false;
  uint64_t frames_ = 0;
  uint64_t runLeft_ = 0;
  std::vector<TapeItem> items_;
  size_t frameBytes_ = 0;
  size_t totalBytes_ = 0;
  const char* why_ = nullptr;
  Vector2 screen_{0.0f};
  bool haveScreen_ = false;
  PointerTrack pointers_;
  Dictionary dictionary_;
};

}  // namespace

std::string InputTapeCodec::Encode(const InputTape& tape) {
  Writer writer(tape.start);
  for (const TapeFrame& frame : tape.frames) writer.Add(frame);
  return writer.Finish();
}

struct InputTapeCodec::Writer::State {
  explicit State(const InputSnapshot& start) : encoder(start) {}
  Encoder encoder;
};

InputTapeCodec::Writer::Writer(const InputSnapshot& start) : state_(std::make_unique<State>(start)) {}
// Defined here because unique_ptr needs the complete State to destroy it, and the header only
// declares that type.
InputTapeCodec::Writer::~Writer() = default;
// A moved-from Writer has a null state_, which its methods would follow, so it may only be
// destroyed or assigned to.
InputTapeCodec::Writer::Writer(Writer&&) noexcept = default;
InputTapeCodec::Writer& InputTapeCodec::Writer::operator=(Writer&&) noexcept = default;

void InputTapeCodec::Writer::Add(const TapeFrame& frame) { state_->encoder.Add(frame); }
uint64_t InputTapeCodec::Writer::frames() const { return state_->encoder.frames(); }
size_t InputTapeCodec::Writer::size() const { return state_->encoder.size(); }
std::string InputTapeCodec::Writer::Finish() { return state_->encoder.Finish(); }

// decoder is built on a view of bytes, so bytes must be declared, and thus built, first. State
// lives on the heap, so moving a Reader leaves the string where the view expects it.
struct InputTapeCodec::Reader::State {
  explicit State(std::string tape) : bytes(std::move(tape)), decoder(bytes) {}
  std::string bytes;
  Decoder decoder;
};

// A damaged start does not throw: it shows in error() and as Damaged from the first Next.
InputTapeCodec::Reader::Reader(std::string bytes) : state_(std::make_unique<State>(std::move(bytes))) {
  if (!state_->decoder.Start(start_, &error_)) damaged_ = true;
}
InputTapeCodec::Reader::~Reader() = default;
InputTapeCodec::Reader::Reader(Reader&&) noexcept = default;
InputTapeCodec::Reader& InputTapeCodec::Reader::operator=(Reader&&) noexcept = default;

InputTapeCodec::Reader::Step InputTapeCodec::Reader::Next(TapeFrame& frame) {
  if (damaged_) return Step::Damaged;
  const Step step = state_->decoder.Next(frame, &error_);
  if (step == Step::Damaged) damaged_ = true;
  return step;
}

uint64_t InputTapeCodec::Reader::frames() const { return state_->decoder.frames(); }

std::optional<uint64_t> InputTapeCodec::Check(std::string_view bytes, std::string* error) {
  Decoder decoder(bytes);
  InputSnapshot start;
  if (!decoder.Start(start, error)) return std::nullopt;
  TapeFrame frame;
  for (;;) {
    const Reader::Step step = decoder.Next(frame, error);
    if (step == Reader::Step::End) return decoder.frames();
    if (step == Reader::Step::Damaged) return std::nullopt;
  }
}

std::optional<InputTape> InputTapeCodec::Decode(std::string_view bytes, std::string* error) {
  Decoder decoder(bytes);
  InputTape tape;
  if (!decoder.Start(tape.start, error)) return std::nullopt;
  for (;;) {
    TapeFrame frame;
    const Reader::Step step = decoder.Next(frame, error);
    if (step == Reader::Step::End) return tape;
    // The frames gathered so far are dropped; no partial tape is returned.
    if (step == Reader::Step::Damaged) return std::nullopt;
    tape.frames.push_back(std::move(frame));
  }
}

}  // namespace sl
