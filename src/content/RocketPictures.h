#pragma once
// The store's pictures: one card per rocket model, in the carousel's row order, under the
// resource folder "Sprites". Each card is drawn from the model's own template when a GPU
// is at hand; without one (headless runs, tests) a drawn silhouette in the model's colours
// stands in, so every panel still shows its own picture.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sl {
class GameObject;
class Sprite;
}  // namespace sl

namespace starlift {

class RocketPictures {
 public:
  static constexpr const char* kFolder = "Sprites";
  /// Picture size in pixels: the panel's 640 x 900 proportions.
  static constexpr int kWidth = 384;
  static constexpr int kHeight = 540;

  /// Makes the pictures unless "Sprites" already holds one per store row. With a GPU the
  /// cards are registered without their models (when first asked for: Resources::
  /// RegisterLater), which PaintNext then draws in.
  static void EnsureRegistered();
  /// Draws the model into the next card still without one; false once none is left.
  static bool PaintNext();
  /// Makes every picture again and registers it as "Sprites/<model name>".
  static void Register();
  /// One model's card: rendered from "Prefabs/<name>" when possible, else the stand-in.
  static std::shared_ptr<sl::Sprite> Make(const std::string& modelName);
  /// The stand-in card: a drawn rocket in the model's colours.
  static std::shared_ptr<sl::Sprite> Fallback(const std::string& modelName);
  /// The model drawn from a template on a transparent background, kWidth x kHeight RGBA,
  /// or empty without a GPU.
  static std::vector<uint8_t> RenderModel(const sl::GameObject& rocketTemplate);
};

}  // namespace starlift
