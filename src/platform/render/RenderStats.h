#pragma once
// What the last drawn frame cost: both counters are 0 when nothing was drawn (headless).
namespace sl {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  /// Objects drawn (instances summed over the instanced calls).
  int objects = 0;
};

}  // namespace sl
