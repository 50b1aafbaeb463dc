#pragma once
// One rocket model's tuning: its four flight values and their upgrade levels (0 to 3).
// Stored as one JSON object per line of "settings.JSON", fields in this order.
#include <string>

#include "platform/core/Reflect.h"

namespace starlift {

class TuningSaver {
 public:
  /// Values of a model nobody has upgraded yet.
  static constexpr float kFirstRunSpeed = 2.0f;
  static constexpr float kFirstRunFuelConsumption = 1.0f;
  static constexpr float kFirstRunControl = 1.0f;
  static constexpr float kFirstRunResourceTime = 1.0f;

  /// The record of a model as first written: first-run values, all levels 0.
  static TuningSaver FirstRun(const std::string& rocketName);

  void Reflect(sl::FieldVisitor& v);
  bool operator==(const TuningSaver&) const = default;

  std::string name;
  /// Climb per physics step.
  float speed = 0.0f;
  int levelSpeed = 0;
  /// Fuel burn factor.
  float fuelConsumptionSpeed = 0.0f;
  int levelFuel = 0;
  /// Steering factor.
  float control = 0.0f;
  int levelControl = 0;
  /// Power-up duration factor.
  float resourceTime = 0.0f;
  int levelResource = 0;
};

}  // namespace starlift
