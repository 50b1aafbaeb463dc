#pragma once
// Procedural shapes in unit size, centred on the origin, with Y as the long axis
// (a rocket climbs +Y): sphere and rock of diameter 1; cone, cylinder and box 1 x 1 x 1;
// a ring (torus) 1 across in the XZ plane. Planets get painted surfaces from vertex colours.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

namespace sl {

/// How a planet or rock is painted over its surface.
struct SurfacePaint {
  enum class Pattern { Plain, Bands, Craters, Spots, Marble };
  Pattern pattern = Pattern::Plain;
  Color32 primary{200, 200, 200, 255};
  Color32 secondary{90, 90, 110, 255};
  /// Bands across the latitudes, or craters / spots over the surface.
  int count = 6;
  /// How far the pattern departs from the primary colour (0 none, 1 full secondary).
  float strength = 0.7f;
  uint32_t seed = 1;
};

class MeshFactory {
 public:
  static MeshData Sphere(int segments = 32, int rings = 20, Color32 color = {});
  /// Base (diameter 1) at y = -0.5, tip at y = +0.5.
  static MeshData Cone(int segments = 24, Color32 color = {});
  static MeshData Cylinder(int segments = 24, Color32 color = {});
  static MeshData Box(const Vector3& size = Vector3(1.0f), Color32 color = {});
  /// A ring lying in the XZ plane, outer diameter 1; `thickness` is the tube's diameter.
  static MeshData Torus(float thickness = 0.2f, int segments = 48, int sides = 12,
                        Color32 color = {});
  /// A lumpy, faceted sphere; `roughness` 0 is a plain ball. Scaled so its largest
  /// dimension is 1. The same seed gives the same rock.
  static MeshData Rock(uint32_t seed, float roughness = 0.3f, int detail = 2, Color32 color = {});
  /// Every `step`-th ring and segment of a Sphere(segments, rings) or Planet mesh, colours
  /// kept: the same ball with fewer triangles, for far away. Both counts must divide by
  /// `step`; otherwise (or for another mesh) the sphere comes back as it is.
  static MeshData CoarserSphere(const MeshData& sphere, int segments, int rings, int step);
  /// A sphere painted with the pattern: bands, craters, spots or marbling.
  static MeshData Planet(const SurfacePaint& paint, int segments = 48, int rings = 32);

  /// Recolours the vertices of a round shape by their direction from its centre.
  static void Paint(MeshData& mesh, const SurfacePaint& paint);
  /// Wraps geometry as a shared mesh asset.
  static std::shared_ptr<Mesh> Make(std::string name, MeshData data);
};

}  // namespace sl
