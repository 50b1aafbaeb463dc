#pragma once
// A power-up panel's answer to a tap it cannot take (nothing stored): the panel dims for a
// moment and the hand feels a short buzz. Presentation only: the panel's images keep their
// places and fills, only their tint changes, and it comes back by itself.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
class Image;
}  // namespace sl

namespace starlift {

class PanelRefusal {
 public:
  /// Seconds of frame time the panel stays dimmed.
  static constexpr float kSeconds = 0.3f;
  /// The tint's share kept while dimmed.
  static constexpr float kDim = 0.45f;

  /// Dims `panel`'s images and buzzes (again from the start on a second tap).
  void Refuse(sl::GameObject& panel);
  /// Counts the dim down and gives the images their tint back at its end (every frame).
  void Update();
  bool dimmed() const { return left > 0.0f; }

 private:
  void Restore();

  struct Tinted {
    sl::Ref<sl::Image> image;
    sl::Color32 color;
  };
  std::vector<Tinted> tinted;
  float left = 0.0f;
};

}  // namespace starlift
