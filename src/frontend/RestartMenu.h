#pragma once
// Controller of the game-over scene: shows the last run's score and the best score, and
// offers a new run or the main menu.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sl {
class AudioSource;
class Text;
}  // namespace sl

namespace starlift {

class RestartMenu : public sl::Component {
  SL_COMPONENT(RestartMenu)
 public:
  void Reflect(sl::FieldVisitor& v) override;
  /// Registers the operations tools may call by name.
  static void RegisterOperations();

  /// "You score: {0}" and "Best score: {0}" from the stored values (0 when absent).
  void Start() override;
  void onRestartClick();
  void onMenuClick();

  // --- fields ---
  sl::Ref<sl::Text> textScore;
  sl::Ref<sl::Text> textBest;
  sl::Ref<sl::AudioSource> tapSound;
};

}  // namespace starlift
