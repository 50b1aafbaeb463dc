#pragma once
// The ten rocket models of the catalogue, each its own shape: the classic Base, a stacked
// moon rocket, a core with strap-on boosters, a probe with its dish, an armoured warship, an
// X-winged fighter, a flying saucer, a flying bus, a ringed cruiser and a starship with
// nacelles. A design says how its template is put together.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace starlift {

struct RocketDesign {
  enum class Hitbox { Capsule, Box };

  std::string name;
  /// The model in its own units (Y along the rocket unless `modelEuler` turns it).
  sl::MeshData hull;
  /// Local rotation of the model object (the saucer is built about Z and stood up).
  sl::Vector3 modelEuler{0.0f};
  /// Where the flame hangs, in the model object's units.
  sl::Vector3 nozzle{0.0f};
  float flameLength = 2.0f;
  float flameWidth = 0.6f;
  Hitbox hitbox = Hitbox::Capsule;
  /// Capsule: x radius, y height, z axis (0 X, 1 Y, 2 Z). Box: the size.
  sl::Vector3 hitboxSize{0.45f, 3.0f, 1.0f};
  sl::Vector3 hitboxCentre{0.0f};
  float shieldDiameter = 4.0f;
  /// Where the flashlight sits, pointing up the tunnel.
  sl::Vector3 lamp{0.0f, 1.5f, 0.0f};
  /// Spins the model about its own Z axis (the saucer).
  bool spins = false;
};

class RocketModels {
 public:
  /// The design of a catalogue model; an unknown name gets the Base design.
  static RocketDesign Design(const std::string& name);

  static RocketDesign Base();
  static RocketDesign Usa();
  static RocketDesign Ussr();
  static RocketDesign Voyager();
  static RocketDesign Destroyer();
  static RocketDesign Fighter();
  static RocketDesign Ufo();
  static RocketDesign StarBus();
  static RocketDesign Prometheus();
  static RocketDesign Enterprise();
};

}  // namespace starlift
