/*
 * Builds the ten rocket designs from code. Design picks a builder by exact name; each builder
 * takes a design from Fitted, which copies the flame, hit box, shield and lamp numbers out of one
 * table, and appends coloured primitives to its hull mesh. No state is kept between calls, so each
 * call builds its hull again. The fittings are typed in by hand and not measured from the mesh, so
 * a change to a hull's length or engine needs its table row changed with it.
 */
#include "content/RocketModels.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/RocketParts.h"
#include "platform/render/MeshFactory.h"

namespace starlift {

namespace {

using P = RocketParts;
using sl::Color32;
using sl::MeshFactory;
using sl::Vector3;

constexpr Color32 kWhite{236, 238, 242, 255};
constexpr Color32 kRed{212, 44, 40, 255};
constexpr Color32 kDark{58, 60, 68, 255};
constexpr Color32 kBlack{30, 30, 36, 255};
constexpr Color32 kMetal{165, 170, 182, 255};
constexpr Color32 kBlue{40, 92, 205, 255};
constexpr Color32 kGold{214, 172, 62, 255};
constexpr Color32 kGlass{84, 168, 232, 255};

/// A cylinder lying along X.
void TubeAlongX(sl::MeshData& into, Vector3 centre, float r, float length, Color32 color) {
  // The length goes into the Y scale because the cylinder stands along Y until the 90 degree turn
  // about Z lays it down. The scale takes diameters, hence 2 * r.
  into.Append(MeshFactory::Cylinder(16), P::At(centre, Vector3(0, 0, 90), Vector3(2 * r, length, 2 * r)),
              color);
}

/// Points on a circle about the Y axis, at `count` even angles from `firstAngle` degrees.
Vector3 OnCircle(float radius, float angleDeg, float y) {
  // Angle 0 lies on +X and 90 on +Z: radius 0.4 at 90 degrees gives (0, y, 0.4).
  const float a = glm::radians(angleDeg);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

/// How each model flies and is hit, beside its shape: where the flame hangs (in the model
/// object's units) and its length and width, the hit box, the shield and the lamp.
struct Fittings {
  // Compared whole with the name a builder passes to Fitted, so a renamed model has to change
  // here, in its builder and in Design together.
  const char* name;
  Vector3 nozzle;
  float flameLength, flameWidth;
  RocketDesign::Hitbox hitbox;
  // Given in the rocket's upright axes even where the model itself is turned: the UFO's box is
  // thin in Y (0.8), while its nozzle is offset along the model's Z.
  Vector3 hitboxSize, hitboxCentre;
  float shieldDiameter;
  Vector3 lamp;
};

constexpr auto Capsule = RocketDesign::Hitbox::Capsule;
constexpr auto Box = RocketDesign::Hitbox::Box;

// The saucer's nozzle is below it in the model's turned axes. The USSR's flame is slim and
// long: a wide one's glow, seen from behind, read as the crash's flash.
const Fittings kFittings[] = {
    {"Base", {0, -1.42f, 0}, 1.4f, 0.55f, Capsule, {0.5f, 3.4f, 1.0f}, {0, 0.35f, 0}, 4.2f, {0, 2.1f, 0}},
    {"USA(watch video)", {0, -1.62f, 0}, 1.8f, 0.9f, Capsule, {0.5f, 4.5f, 1.0f}, {0, 0.65f, 0}, 5.4f, {0, 3.0f, 0}},
    {"USSR", {0, -1.45f, 0}, 1.9f, 0.62f, Capsule, {0.62f, 4.4f, 1.0f}, {0, 0.7f, 0}, 5.2f, {0, 3.1f, 0}},
    {"Voyager", {0, -0.95f, 0}, 1.2f, 0.5f, Capsule, {0.9f, 2.4f, 1.0f}, {0, 0.15f, 0}, 4.6f, {0, 1.4f, 0}},
    {"Destroyer", {0, -1.8f, 0}, 1.7f, 0.95f, Capsule, {0.55f, 4.3f, 1.0f}, {0, 0.35f, 0}, 5.0f, {0, 2.8f, 0}},
    {"Fighter", {0, -1.35f, 0}, 1.3f, 0.5f, Capsule, {0.48f, 3.0f, 1.0f}, {0, 0.15f, 0}, 3.8f, {0, 1.8f, 0}},
    {"UFO", {0, 0, -0.32f}, 1.0f, 1.0f, Box, {2.6f, 0.8f, 2.6f}, {0.0f, 0.0f, 0.0f}, 3.4f, {0, 0.6f, 0}},
    {"StarBus", {0, 0, 2.3f}, 1.4f, 0.5f, Capsule, {0.65f, 3.8f, 2.0f}, {0.0f, 0.0f, 0.0f}, 4.4f, {0, 0.7f, -1.2f}},
    {"Prometheus", {0, -1.7f, 0}, 1.6f, 0.6f, Capsule, {0.6f, 3.6f, 1.0f}, {0, 0.05f, 0}, 4.6f, {0, 1.8f, 0}},
    {"Enterprise", {0, -1.5f, 0.45f}, 1.1f, 0.45f, Box, {1.9f, 3.6f, 1.2f}, {0, 0.35f, 0.45f}, 4.8f, {0, 2.4f, 0}},
};

/// A design with its name and fittings, its hull still empty.
RocketDesign Fitted(const std::string& name) {
  // A name without a row keeps RocketDesign's own defaults for everything but the name; no error
  // is raised.
  RocketDesign d;
  d.name = name;
  for (const Fittings& f : kFittings) {
    if (name != f.name) continue;
    d.nozzle = f.nozzle;
    d.flameLength = f.flameLength;
    d.flameWidth = f.flameWidth;
    d.hitbox = f.hitbox;
    d.hitboxSize = f.hitboxSize;
    d.hitboxCentre = f.hitboxCentre;
    d.shieldDiameter = f.shieldDiameter;
    d.lamp = f.lamp;
  }
  return d;
}

}  // namespace

// Matching is exact, including case and the bracketed part of the USA name. "Base" has no test of
// its own: it and any unknown name fall through to Base(), and the design returned then carries
// the name "Base", not the one asked for.
RocketDesign RocketModels::Design(const std::string& name) {
  if (name == "USA(watch video)") return Usa();
  if (name == "USSR") return Ussr();
  if (name == "Voyager") return Voyager();
  if (name == "Destroyer") return Destroyer();
  if (name == "Fighter") return Fighter();
  if (name == "UFO") return Ufo();
  if (name == "StarBus") return StarBus();
  if (name == "Prometheus") return Prometheus();
  if (name == "Enterprise") return Enterprise();
  return Base();
}

RocketDesign RocketModels::Base() {
  RocketDesign d = Fitted("Base");
  sl::MeshData& m = d.hull;
  // Parts stack by their ends: this tube is centred on 0 and 2.2 tall, so it runs from -1.1 to
  // 1.1. The nose starts at 1.1 and the bell hangs from -1.1 by 0.35 to -1.45, which puts the
  // nozzle's -1.42 just inside its mouth.
  P::Tube(m, Vector3(0, 0, 0), 0.42f, 2.2f, kWhite);
  // Bands are 0.01 wider in radius than the body; at the same radius the two surfaces would
  // coincide and flicker.
  P::Tube(m, Vector3(0, 0.7f, 0), 0.43f, 0.14f, kRed);
  P::Tube(m, Vector3(0, -0.6f, 0), 0.43f, 0.1f, kRed);
  P::Nose(m, Vector3(0, 1.1f, 0), 0.42f, 1.0f, kRed);
  P::Ball(m, Vector3(0, 0.32f, -0.38f), Vector3(0.3f, 0.3f, 0.14f), kGlass);
  P::Fins(m, 4, 45.0f, 0.35f, 0.45f, 0.8f, -0.75f, 0.07f, kRed);
  P::Bell(m, Vector3(0, -1.1f, 0), 0.3f, 0.35f, kDark);
  return d;
}

RocketDesign RocketModels::Usa() {
  RocketDesign d = Fitted("USA(watch video)");
  sl::MeshData& m = d.hull;
  P::Tube(m, Vector3(0, -0.55f, 0), 0.45f, 1.5f, kWhite);
  P::Tube(m, Vector3(0, -0.55f, 0), 0.455f, 0.2f, kBlack);
  P::Tube(m, Vector3(0, -1.15f, 0), 0.455f, 0.12f, kBlack);
  // This band also closes the joint between the stages: the lower one ends at -0.55 + 0.75 = 0.2
  // and the upper starts at 0.8 - 0.45 = 0.35, while the band covers 0.2 to 0.36. Without it the
  // hull would show a gap.
  P::Tube(m, Vector3(0, 0.28f, 0), 0.455f, 0.16f, kBlack);
  P::Tube(m, Vector3(0, 0.8f, 0), 0.45f, 0.9f, kWhite);
  P::Tube(m, Vector3(0, 0.95f, 0), 0.455f, 0.14f, kBlue);
  P::Tube(m, Vector3(0, 0.7f, 0), 0.455f, 0.07f, kRed);
  P::Tube(m, Vector3(0, 0.6f, 0), 0.455f, 0.07f, kRed);
  P::Nose(m, Vector3(0, 1.25f, 0), 0.45f, 0.75f, kWhite);
  P::Tube(m, Vector3(0, 1.65f, 0), 0.3f, 0.6f, kWhite);
  P::Nose(m, Vector3(0, 1.95f, 0), 0.3f, 0.45f, kMetal);
  // The mast's foot, at 2.6 - 0.3 = 2.3, is sunk into the metal nose, which ends at 1.95 + 0.45 =
  // 2.4.
  P::Tube(m, Vector3(0, 2.6f, 0), 0.03f, 0.6f, kRed, 8);
  P::Nose(m, Vector3(0, 2.9f, 0), 0.06f, 0.12f, kRed, 8);
  P::Fins(m, 4, 45.0f, 0.4f, 0.3f, 0.5f, -1.05f, 0.06f, kBlack);
  P::Bell(m, Vector3(0, -1.3f, 0), 0.16f, 0.3f, kDark);
  // Four outer bells around the central one. They reach 0.26 + 0.15 = 0.41 from the axis, so they
  // stay under the 0.45 body.
  for (int i = 0; i < 4; ++i)
    P::Bell(m, OnCircle(0.26f, 45.0f + 90.0f * static_cast<float>(i), -1.3f), 0.15f, 0.3f, kDark);
  return d;
}

RocketDesign RocketModels::Ussr() {
  constexpr Color32 kSoyuz{132, 152, 120, 255};
  RocketDesign d = Fitted("USSR");
  sl::MeshData& m = d.hull;
  P::Tube(m, Vector3(0, 0.1f, 0), 0.26f, 2.6f, kSoyuz);
  P::Tube(m, Vector3(0, 0.95f, 0), 0.27f, 0.1f, kRed);
  // Four strap-on boosters, their cones leaning on the core.
  for (int i = 0; i < 4; ++i) {
    const float angle = 90.0f * static_cast<float>(i);
    // The booster's inner side is at 0.4 - 0.2 = 0.2, inside the core's 0.26 radius, so the two
    // overlap and no gap shows. It spans -1.25 to -0.25, the heights at which its bell and its
    // cone begin.
    P::Tube(m, OnCircle(0.4f, angle, -0.75f), 0.2f, 1.0f, kSoyuz);
    P::Nose(m, OnCircle(0.4f, angle, -0.25f), 0.2f, 1.1f, kSoyuz);
    P::Bell(m, OnCircle(0.4f, angle, -1.25f), 0.14f, 0.25f, kDark);
  }
  P::Fins(m, 4, 0.0f, 0.55f, 0.22f, 0.35f, -1.05f, 0.05f, kRed);
  // Starts at 1.35, a little below the core's top at 1.4, so the wider payload section swallows
  // the joint.
  P::Tube(m, Vector3(0, 1.75f, 0), 0.34f, 0.8f, kWhite);
  P::Nose(m, Vector3(0, 2.15f, 0), 0.34f, 0.6f, kWhite);
  P::Tube(m, Vector3(0, 2.9f, 0), 0.03f, 0.5f, kDark, 8);
  P::Bell(m, Vector3(0, -1.2f, 0), 0.15f, 0.28f, kDark);
  return d;
}

RocketDesign RocketModels::Voyager() {
  RocketDesign d = Fitted("Voyager");
  sl::MeshData& m = d.hull;
  P::Tube(m, Vector3(0, 0, 0), 0.5f, 0.35f, kGold, 10);
  // The dish opens upward: from below it shows as a wide white bowl.
  m.Append(MeshFactory::Cone(32), P::At(Vector3(0, 0.7f, 0), Vector3(180, 0, 0), Vector3(2.4f, 0.3f, 2.4f)),
           kWhite);
  // The rim lies on the dish's open edge: the flipped cone is 0.3 tall about 0.7, so its wide end
  // is at 0.85. At 2.45 across it laps just over the dish's 2.4.
  m.Append(MeshFactory::Torus(0.05f, 48, 8), P::At(Vector3(0, 0.85f, 0), Vector3(0.0f), Vector3(2.45f)),
           kMetal);
  P::Tube(m, Vector3(0, 1.0f, 0), 0.04f, 0.5f, kMetal, 8);
  P::Ball(m, Vector3(0, 1.25f, 0), Vector3(0.14f), kMetal);
  P::Block(m, Vector3(1.5f, 0.0f, 0), Vector3(2.2f, 0.05f, 0.05f), kMetal);
  P::Block(m, Vector3(2.65f, 0.0f, 0), Vector3(0.16f, 0.16f, 0.16f), kDark);
  P::Block(m, Vector3(-1.0f, -0.1f, 0), Vector3(1.2f, 0.05f, 0.05f), kMetal);
  TubeAlongX(m, Vector3(-1.55f, -0.1f, 0), 0.1f, 0.5f, kDark);
  TubeAlongX(m, Vector3(-1.1f, -0.1f, 0), 0.1f, 0.35f, kDark);
  P::Block(m, Vector3(0, 0.1f, -1.0f), Vector3(0.05f, 0.05f, 1.4f), kMetal);
  P::Block(m, Vector3(0, 0.1f, -1.75f), Vector3(0.2f, 0.14f, 0.2f), kGold);
  P::Tube(m, Vector3(0, -0.45f, 0), 0.22f, 0.55f, kDark);
  P::Bell(m, Vector3(0, -0.72f, 0), 0.18f, 0.25f, kDark);
  return d;
}

RocketDesign RocketModels::Destroyer() {
  constexpr Color32 kHull{88, 94, 106, 255};
  constexpr Color32 kDeck{128, 134, 146, 255};
  RocketDesign d = Fitted("Destroyer");
  sl::MeshData& m = d.hull;
  // The hull's top, at 1.5, meets the prow's base at 2.1 - 0.6. The prow's matrix turns the
  // four-sided cone by 45 degrees first and scales it afterwards, so that the stretch runs along
  // the hull's sides. Turned, a base one unit across its corners is 0.707 wide, so 1.27 gives
  // about 0.9 and 0.78 about 0.55, the hull's own width and depth. Scaling before the turn would
  // skew the base away from the hull.
  P::Block(m, Vector3(0, 0, 0), Vector3(0.9f, 3.0f, 0.55f), kHull);
  // A four-sided prow, its faces lined up with the hull's.
  m.Append(MeshFactory::Cone(4),
           glm::translate(sl::Matrix4(1.0f), Vector3(0, 2.1f, 0)) *
               glm::scale(sl::Matrix4(1.0f), Vector3(1.27f, 1.2f, 0.78f)) *
               glm::mat4_cast(sl::Euler(0, 45, 0)),
           kHull);
  P::Block(m, Vector3(0, 0.7f, -0.42f), Vector3(0.5f, 0.8f, 0.35f), kDeck);
  P::Block(m, Vector3(0, 0.85f, -0.6f), Vector3(0.4f, 0.12f, 0.02f), kGlass);
  // Mirrored parts are built once per side; only X takes the sign. The side plates begin at 0.72 -
  // 0.275 = 0.445, just inside the hull's 0.45.
  for (float side : {-1.0f, 1.0f}) {
    P::Tube(m, Vector3(0.55f * side, 0.3f, 0), 0.13f, 0.3f, kDeck, 12);
    P::Block(m, Vector3(0.55f * side, 0.75f, 0), Vector3(0.06f, 0.6f, 0.06f), kDark);
    P::Block(m, Vector3(0.72f * side, -1.0f, 0), Vector3(0.55f, 0.9f, 0.12f), kDeck);
    P::Bell(m, Vector3(0.24f * side, -1.5f, 0), 0.2f, 0.3f, kDark);
  }
  // The stripes are whole slabs through the hull, 0.02 larger in width and depth, so they stand
  // 0.01 out of every side face.
  P::Block(m, Vector3(0, -0.9f, 0), Vector3(0.92f, 0.12f, 0.57f), kRed);
  P::Block(m, Vector3(0, 0.2f, 0), Vector3(0.92f, 0.06f, 0.57f), kRed);
  return d;
}

RocketDesign RocketModels::Fighter() {
  constexpr Color32 kBody{200, 204, 212, 255};
  RocketDesign d = Fitted("Fighter");
  sl::MeshData& m = d.hull;
  P::Tube(m, Vector3(0, -0.2f, 0), 0.22f, 2.0f, kBody);
  P::Nose(m, Vector3(0, 0.8f, 0), 0.22f, 1.0f, kBody);
  P::Nose(m, Vector3(0, 1.5f, 0), 0.07f, 0.32f, kRed, 12);
  P::Ball(m, Vector3(0, 0.4f, -0.19f), Vector3(0.26f, 0.62f, 0.2f), kGlass);
  // Wings in an X, striped, with a cannon at each tip.
  P::Fins(m, 4, 45.0f, 0.18f, 0.95f, 0.9f, -0.55f, 0.05f, kBody);
  // The stripe is a second set of fins at the same angles, from 0.52 out to 0.76. It is slightly
  // taller and thicker than the wing (0.92 against 0.9, 0.06 against 0.05), so it shows on both
  // faces instead of sinking into them.
  P::Fins(m, 4, 45.0f, 0.52f, 0.24f, 0.92f, -0.55f, 0.06f, kRed);
  for (int i = 0; i < 4; ++i) {
    const float angle = 45.0f + 90.0f * static_cast<float>(i);
    // The wings end at 0.18 + 0.95 = 1.13, so a radius of 1.14 with the same starting angle puts a
    // cannon on each tip.
    P::Tube(m, OnCircle(1.14f, angle, -0.35f), 0.035f, 1.4f, kDark, 8);
    P::Tube(m, OnCircle(0.3f, angle, -0.95f), 0.1f, 0.5f, kDark, 12);
  }
  P::Bell(m, Vector3(0, -1.2f, 0), 0.16f, 0.2f, kDark);
  return d;
}

RocketDesign RocketModels::Ufo() {
  constexpr Color32 kSilver{182, 187, 198, 255};
  constexpr Color32 kRim{110, 115, 128, 255};
  constexpr Color32 kDome{126, 222, 240, 255};
  constexpr Color32 kLights[3] = {{255, 84, 84, 255}, {255, 222, 84, 255}, {84, 255, 146, 255}};
  // Built upright, then laid on its back so that its own Z axis points up the tunnel: the
  // spin about Z turns the saucer about the vertical.
  sl::MeshData upright;
  P::Ball(upright, Vector3(0, 0, 0), Vector3(2.6f, 0.42f, 2.6f), kSilver);
  upright.Append(MeshFactory::Torus(0.06f, 64, 8), P::At(Vector3(0.0f), Vector3(0.0f), Vector3(2.62f)), kRim);
  P::Ball(upright, Vector3(0, 0.22f, 0), Vector3(1.0f, 0.7f, 1.0f), kDome);
  P::Ball(upright, Vector3(0, -0.18f, 0), Vector3(1.1f, 0.3f, 1.1f), kRim);
  // Ten lights 36 degrees apart fill the circle. The colours repeat every three, so the tenth is
  // red like the first, its neighbour.
  for (int i = 0; i < 10; ++i)
    P::Ball(upright, OnCircle(1.18f, 36.0f * static_cast<float>(i), -0.04f), Vector3(0.15f), kLights[i % 3]);
  RocketDesign d = Fitted("UFO");
  d.hull.Append(upright, P::At(Vector3(0.0f), Vector3(90, 0, 0)));
  // Undoes the turn baked into the hull: the dome's +Y becomes +Z in the mesh, and this brings it
  // back to up. The two angles must stay opposite, and the nozzle's Z of -0.32 relies on them to
  // end up under the saucer.
  d.modelEuler = Vector3(-90, 0, 0);
  d.spins = true;
  return d;
}

RocketDesign RocketModels::StarBus() {
  constexpr Color32 kYellow{244, 192, 44, 255};
  constexpr Color32 kWindow{44, 72, 124, 255};
  constexpr Color32 kStripe{224, 84, 34, 255};
  RocketDesign d = Fitted("StarBus");
  // A bus flying nose first toward -Z (up the screen), its thruster at the back (+Z).
  sl::MeshData& m = d.hull;
  P::Block(m, Vector3(0, 0, 0), Vector3(1.2f, 1.1f, 3.6f), kYellow);
  P::Block(m, Vector3(0, 0.6f, 0.1f), Vector3(1.1f, 0.12f, 3.2f), kWhite);
  // The panes are 0.02 thick and centred at 0.605, so they reach 0.615, just proud of the wall at
  // 0.6. The windscreen at -1.805 does the same for the front at -1.8.
  for (float side : {-1.0f, 1.0f})
    P::Block(m, Vector3(0.605f * side, 0.18f, -0.1f), Vector3(0.02f, 0.4f, 2.9f), kWindow);
  P::Block(m, Vector3(0, 0.2f, -1.805f), Vector3(1.0f, 0.5f, 0.02f), kWindow);
  P::Block(m, Vector3(0, -0.15f, 0), Vector3(1.22f, 0.1f, 3.62f), kStripe);
  // The chassis underneath, which is the side the chase camera sees.
  P::Block(m, Vector3(0, -0.56f, 0.1f), Vector3(0.8f, 0.04f, 3.0f), kDark);
  // The cross stripes reach down to -0.585, just below the chassis plate's -0.58, so they are seen
  // from underneath.
  P::Block(m, Vector3(0, -0.57f, -1.2f), Vector3(1.0f, 0.03f, 0.3f), kStripe);
  P::Block(m, Vector3(0, -0.57f, 1.4f), Vector3(1.0f, 0.03f, 0.3f), kStripe);
  for (float side : {-1.0f, 1.0f}) {
    P::Ball(m, Vector3(0.4f * side, -0.25f, -1.8f), Vector3(0.16f), {255, 240, 180, 255});
    for (float end : {-1.1f, 1.1f}) TubeAlongX(m, Vector3(0.55f * side, -0.55f, end), 0.25f, 0.2f, kBlack);
  }
  m.Append(MeshFactory::Cylinder(16),
           P::At(Vector3(0, 0, 1.9f), Vector3(90, 0, 0), Vector3(0.6f, 0.3f, 0.6f)), kDark);
  // Turned by -90, unlike the cylinder before it, so the cone's point goes into the bus and its
  // wide end faces back. It ends at 2.15 + 0.2 = 2.35, close to the nozzle at 2.3.
  m.Append(MeshFactory::Cone(16), P::At(Vector3(0, 0, 2.15f), Vector3(-90, 0, 0), Vector3(0.5f, 0.4f, 0.5f)),
           kDark);
  return d;
}

RocketDesign RocketModels::Prometheus() {
  constexpr Color32 kHull{172, 192, 218, 255};
  RocketDesign d = Fitted("Prometheus");
  sl::MeshData& m = d.hull;
  P::Ball(m, Vector3(0, 0.1f, 0), Vector3(0.75f, 3.2f, 0.6f), kHull);
  P::Ball(m, Vector3(0, 0.9f, -0.24f), Vector3(0.3f, 0.6f, 0.2f), kGlass);
  // The ring around the waist that gives the cruiser its look from below.
  m.Append(MeshFactory::Torus(0.07f, 64, 10), P::At(Vector3(0, -0.2f, 0), Vector3(0.0f), Vector3(2.1f)),
           kGold);
  // The two crossed bars carry the ring: the hull is at most 0.75 wide and the ring 2.1 across, so
  // without them it would float free.
  P::Block(m, Vector3(0, -0.2f, 0), Vector3(2.0f, 0.08f, 0.08f), kMetal);
  P::Block(m, Vector3(0, -0.2f, 0), Vector3(0.08f, 0.08f, 2.0f), kMetal);
  for (float side : {-1.0f, 1.0f}) {
    // Each pod runs from -1.45 to -0.35, which is where its bell and its blue nose attach. A
    // change to the height or centre moves both ends.
    P::Tube(m, Vector3(0.62f * side, -0.9f, 0), 0.16f, 1.1f, kMetal, 16);
    P::Nose(m, Vector3(0.62f * side, -0.35f, 0), 0.16f, 0.35f, kBlue, 16);
    P::Bell(m, Vector3(0.62f * side, -1.45f, 0), 0.14f, 0.2f, kDark);
  }
  P::Fins(m, 3, 90.0f, 0.28f, 0.3f, 0.6f, -1.0f, 0.05f, kBlue);
  P::Bell(m, Vector3(0, -1.4f, 0), 0.22f, 0.3f, kDark);
  return d;
}

RocketDesign RocketModels::Enterprise() {
  constexpr Color32 kHull{212, 216, 224, 255};
  constexpr Color32 kGrey{150, 155, 166, 255};
  constexpr Color32 kGlow{96, 176, 255, 255};
  RocketDesign d = Fitted("Enterprise");
  sl::MeshData& m = d.hull;
  // The saucer stands upright at the front (up the tunnel), the engineering hull and the
  // two nacelles behind it.
  m.Append(MeshFactory::Cylinder(40),
           P::At(Vector3(0, 1.2f, 0), Vector3(90, 0, 0), Vector3(2.2f, 0.16f, 2.2f)), kHull);
  P::Ball(m, Vector3(0, 1.2f, -0.1f), Vector3(0.55f, 0.55f, 0.22f), kHull);
  P::Ball(m, Vector3(0, 1.2f, -0.16f), Vector3(0.2f, 0.2f, 0.12f), kGlass);
  P::Block(m, Vector3(0, 0.15f, 0.25f), Vector3(0.2f, 0.9f, 0.18f), kGrey);
  P::Ball(m, Vector3(0, -0.5f, 0.45f), Vector3(0.55f, 2.0f, 0.55f), kHull);
  for (float side : {-1.0f, 1.0f}) {
    P::Tube(m, Vector3(0.85f * side, -0.6f, 0.9f), 0.13f, 2.0f, kHull, 16);
    P::Ball(m, Vector3(0.85f * side, 0.42f, 0.9f), Vector3(0.26f, 0.2f, 0.26f), {232, 62, 40, 255});
    // Centred on the nacelle's surface, at 0.9 - 0.13 = 0.77, so half the strip's thickness stands
    // out.
    P::Block(m, Vector3(0.85f * side, -0.6f, 0.77f), Vector3(0.06f, 1.6f, 0.02f), kGlow);
    // The pylon slants from the hull to the nacelle. Half its length is 0.48, and 28 degrees turns
    // that into about 0.42 in X and 0.23 in Z, so from (0.42, 0.68) it runs from about (0, 0.45),
    // the hull's axis, to (0.84, 0.91), the nacelle's. The angle takes the side's sign so that the
    // other pylon mirrors it.
    P::Block(m, Vector3(0.42f * side, -0.95f, 0.68f), Vector3(0.96f, 0.1f, 0.1f), kGrey,
             Vector3(0, -28.0f * side, 0));
  }
  return d;
}

}  // namespace starlift
