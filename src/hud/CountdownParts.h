#pragma once
// The parts a panel with a countdown takes from its contract (PanelContract), and the
// rocket it acts on: the boost panel and the charge panels share them.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rocket/RocketFly.h"

namespace starlift {

struct CountdownParts {
  sl::Ref<sl::Image> image;
  sl::Ref<sl::GameObject> timeImage;
  sl::Ref<sl::Image> imgDecrement;
  sl::Ref<sl::Text> countText;
  sl::Ref<sl::GameObject> rocket;
  sl::Ref<RocketFly> rocketScript;

  /// The fields under the panel's own names, after the panel's other fields.
  void Reflect(sl::FieldVisitor& v);
  /// Takes the count label, stock image and countdown of `panel` and hides the countdown;
  /// a missing part is logged once under `who` and stays blank.
  void Take(sl::GameObject& panel, const std::string& who);
  /// Looks for the rocket until it is found: the rocket on the call that finds it, else
  /// nullptr.
  RocketFly* FindRocket(sl::Scene& scene);
  void ShowCountdown(bool shown);
  /// Fills the countdown image again.
  void RefillCountdown();
  /// Empties the countdown image by `amount` of its fill.
  void DrainCountdown(float amount);
  /// Shows the stock (1.0 is one charge) on the stock image.
  void ShowStock(float stock);
};

}  // namespace starlift
