#pragma once
// The menus answer what a tap did: a tap that cannot be paid for shakes what it pressed
// and buzzes, a purchase bursts a handful of coins out of it, and a finished reset or a
// video's coins show a short toast. Sits on the menu canvas; its pieces are made at the
// first answer, after every panel of the canvas, so they show over them. Presentation
// only: it draws from no random source and changes no value of the game.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sl {
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace sl

namespace starlift {

class MenuAnswers : public sl::Component {
  SL_COMPONENT(MenuAnswers)
 public:
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kShakeAmplitude = 16.0f;
  static constexpr int kCoins = 10;
  static constexpr float kBurstSeconds = 0.7f;
  static constexpr float kToastSeconds = 2.2f;
  static constexpr const char* kResetToast = "Progress reset";
  static constexpr const char* kRestoreToast = "Progress restored";

  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name (none).
  static void RegisterOperations() {}
  void Update() override;

  /// `pressed` could not be paid for: it shakes, and the hand feels it.
  static void Refused(sl::Component& pressed);
  /// A purchase: coins burst out of `pressed`.
  static void Bought(sl::Component& pressed);
  /// A short line in the middle of the screen ("+15 coins", "Progress reset").
  static void Toast(const sl::Scene& scene, const std::string& text);

  bool shaking() const { return !shakes.empty(); }
  bool bursting() const { return burstAge >= 0.0f; }
  /// The toast's text while it shows, else "".
  std::string toastShown() const;

 private:
  static MenuAnswers* In(const sl::Scene& scene);
  void Build();
  void Shake(sl::RectTransform& rect);
  void Burst(sl::Vector2 at);
  void ShowToast(const std::string& text);

  struct Shaking {
    sl::Ref<sl::RectTransform> rect;
    sl::Vector2 rest;
    float age = 0.0f;
  };
  std::vector<Shaking> shakes;
  sl::Ref<sl::GameObject> layer;
  std::vector<sl::Ref<sl::Image>> coins;
  sl::Vector2 burstFrom{0.0f};
  float burstAge = -1.0f;
  sl::Ref<sl::GameObject> toast;
  sl::Ref<sl::Text> toastText;
  float toastAge = -1.0f;
};

}  // namespace starlift
