#pragma once
// At most two frames in flight. A swap that neither shows nor waits (the offscreen surface,
// a window without vsync, a driver that queues) would let the program hand the driver frame
// after frame while earlier ones are still being drawn, and Mesa's software rasteriser keeps
// every waiting frame's binned triangles: memory grows with the queue. So before a frame is
// handed over, the program waits until the frame before last has been drawn; the last one
// still draws while the next is worked out, so the CPU and the rasteriser keep overlapping.
#include <array>

namespace sl {

class FrameFences {
 public:
  /// How long one wait may last before the program goes on without it, nanoseconds.
  static constexpr unsigned long long kLongestWait = 2'000'000'000ull;

  FrameFences() = default;
  ~FrameFences();
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  /// Just before a frame is handed over (the swap): waits for the frame before last.
  void BeforeSwap();
  /// Just after: fences the frame just handed over.
  void AfterSwap();
  /// Lets go of the fences (while the context that made them is still current).
  void Release();

 private:
  std::array<void*, 2> fences_{};  // GLsync of the last two frames, by frame number % 2
  unsigned frame_ = 0;
  bool warned_ = false;
};

}  // namespace sl
