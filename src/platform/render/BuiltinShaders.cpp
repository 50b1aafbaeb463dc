/*
 * Supplies the GLSL source text for two shader programs, one shading instanced meshes and one
 * painting the background. In each pair the vertex stage's outputs feed the fragment stage's
 * inputs by name, so a varying must be renamed or retyped on both sides. Attribute locations and
 * uniform names form the contract with the C++ code that fills them. The text is plain data to the
 * C++ compiler, so a mistake in it surfaces only when the driver compiles or links the program.
 */
#include "platform/render/BuiltinShaders.h"

namespace sl::shaders {

// A mat4 attribute takes one location per column, so aModel fills 3 to 6 and aNormalMatrix starts
// at 7 and runs to 9; a new attribute has to stay clear of all of these. Normals get their own
// matrix because a model matrix with uneven scale would tilt them off the surface. They are
// normalised in the fragment stage, since interpolation shortens them anyway.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Unlit surfaces return early, before the normal is flipped for back faces, so their softness uses
// abs() to treat both sides alike. Point and spot light fades as (1 - x²)², with x the distance
// over the range: at half the range 0.75² = 0.5625 is left, at the full range nothing. Ranges must
// be above zero because they divide. Light directions are used as given, so they must arrive with
// unit length, and uLightCount must not exceed kMaxLights. A spot's inner cosine must be larger
// than its edge cosine, or smoothstep is undefined.
const char* const kMeshFragment = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform int uLit;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFillLight;  // the surface's own lamp, from the viewer's side
uniform float uSpecular;
uniform float uShininess;
uniform float uSoftness;
uniform float uRim;          // how much of the scene's rim light the surface takes
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uMainDirection;
uniform vec3 uMainRadiance;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz position, w type (0 dir, 1 point, 2 spot)
uniform vec4 uLightDirection[kMaxLights];  // xyz direction of travel, w cos of the cone edge
uniform vec4 uLightRadiance[kMaxLights];   // rgb colour x intensity, w range
uniform float uLightCosInner[kMaxLights];
uniform vec3 uRimRadiance;
uniform vec4 uRimCentre;  // xyz centre, w range
out vec4 fragColor;

void Shade(vec3 n, vec3 v, vec3 l, vec3 radiance, inout vec3 diffuse, inout vec3 specular) {
  float lambert = max(dot(n, l), 0.0);
  diffuse += radiance * lambert;
  if (lambert > 0.0)
    specular += radiance * pow(max(dot(n, normalize(l + v)), 0.0), uShininess);
}

void main() {
  vec4 albedo = vColor * uColor;
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPosition - vWorld);
  if (uLit == 0) {
    float alpha = albedo.a;
    if (uSoftness > 0.0) alpha *= pow(abs(dot(n, v)), uSoftness);
    fragColor = vec4(albedo.rgb, alpha);
    return;
  }
  if (!gl_FrontFacing) n = -n;
  vec3 diffuse = uAmbient + uFillLight * (0.35 + 0.65 * max(dot(n, v), 0.0));
  vec3 specular = vec3(0.0);
  Shade(n, v, -uMainDirection, uMainRadiance, diffuse, specular);
  for (int i = 0; i < uLightCount; ++i) {
    int type = int(uLightPosition[i].w + 0.5);
    vec3 l;
    float reach = 1.0;
    if (type == 0) {
      l = -uLightDirection[i].xyz;
    } else {
      vec3 toLight = uLightPosition[i].xyz - vWorld;
      float d = length(toLight);
      l = toLight / max(d, 1e-4);
      float x = clamp(d / uLightRadiance[i].w, 0.0, 1.0);
      reach = (1.0 - x * x) * (1.0 - x * x);
      if (type == 2)
        reach *= smoothstep(uLightDirection[i].w, uLightCosInner[i], dot(-l, uLightDirection[i].xyz));
    }
    if (reach > 0.0) Shade(n, v, l, uLightRadiance[i].rgb * reach, diffuse, specular);
  }
  vec3 rgb = albedo.rgb * diffuse + specular * uSpecular + uEmission;
  if (uRim > 0.0) {
    // Brightest where the surface turns away from the viewer: the outline, not the face.
    float x = clamp(length(vWorld - uRimCentre.xyz) / uRimCentre.w, 0.0, 1.0);
    float near = (1.0 - x * x) * (1.0 - x * x);
    float edge = 1.0 - max(dot(n, v), 0.0);
    rgb += uRimRadiance * (uRim * near * edge * edge) * (0.5 + 0.5 * albedo.rgb);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which
// become (-1,-1), (3,-1) and (-1,3), and clipping trims that to the picture. Its depth is
// mid-range, not the far plane, so draw order and depth state must keep it behind the meshes.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the whole picture.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Each pixel's view ray runs from the camera to its unprojected far-plane point. Hash4 adds 32768
// so that negative cells become non-negative before the unsigned conversion. Fractal divides by
// 0.9375, the sum of its four weights (0.5 + 0.25 + 0.125 + 0.0625); another octave count needs
// another divisor. Stars keeps a star's centre within 0.2 to 0.8 of its cell, because only the
// pixel's own cell is examined. With uPixelAngle 0.001 and 180 cells per radian, a pixel spans
// 0.18 cells, so the radius is 0.135 and nothing fades yet.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uTint;
uniform float uExposure;
uniform float uPixelAngle;  // radians covered by one pixel of the picture
out vec4 fragColor;

vec4 Hash4(vec3 p) {
  uvec3 q = uvec3(ivec3(p) + 32768);
  uint h = q.x * 1597334677u ^ q.y * 3812015801u ^ q.z * 2798796415u;
  uvec4 r = uvec4(h) * uvec4(1597334677u, 3812015801u, 2798796415u, 2147483647u);
  r ^= r >> 16u;
  r *= 2246822519u;
  r ^= r >> 13u;
  return vec4(r) / 4294967295.0;
}

float ValueNoise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float n000 = Hash4(i).x, n100 = Hash4(i + vec3(1, 0, 0)).x;
  float n010 = Hash4(i + vec3(0, 1, 0)).x, n110 = Hash4(i + vec3(1, 1, 0)).x;
  float n001 = Hash4(i + vec3(0, 0, 1)).x, n101 = Hash4(i + vec3(1, 0, 1)).x;
  float n011 = Hash4(i + vec3(0, 1, 1)).x, n111 = Hash4(i + vec3(1, 1, 1)).x;
  return mix(mix(mix(n000, n100, f.x), mix(n010, n110, f.x), f.y),
             mix(mix(n001, n101, f.x), mix(n011, n111, f.x), f.y), f.z);
}

float Fractal(vec3 p) {
  float sum = 0.0, weight = 0.5;
  for (int i = 0; i < 4; ++i) {
    sum += ValueNoise(p) * weight;
    p *= 2.03;
    weight *= 0.5;
  }
  return sum / 0.9375;
}

// Stars in a grid of cells over the sky; a star is drawn at least about a pixel wide so it
// shows at any picture size, and a layer finer than the pixels fades out instead of flickering.
float Stars(vec3 dir, float cellsPerRadian, float density, float seed) {
  vec3 p = dir * cellsPerRadian + seed;
  vec3 cell = floor(p);
  vec4 h = Hash4(cell);
  if (h.w > density) return 0.0;
  float pixel = uPixelAngle * cellsPerRadian;  // cell units per pixel
  float fade = 1.0 - smoothstep(0.6, 1.2, pixel);
  float radius = max(0.08, pixel * 0.75);
  float d = length(p - (cell + 0.2 + 0.6 * h.xyz));
  return fade * (0.3 + 0.7 * h.x) * (1.0 - smoothstep(radius * 0.4, radius, d));
}

void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  vec3 colour = mix(vec3(0.004, 0.006, 0.024), vec3(0.010, 0.016, 0.050), 0.5 + 0.5 * dir.y);
  float cloud = Fractal(dir * 2.2 + 7.0);
  float tone = Fractal(dir * 1.3 - 3.0);
  colour += 2.0 * pow(cloud, 2.5) * mix(vec3(0.10, 0.03, 0.14), vec3(0.02, 0.07, 0.16), tone);
  colour += vec3(0.95, 0.95, 1.0) * Stars(dir, 70.0, 0.06, 0.0);
  colour += vec3(0.80, 0.85, 1.0) * 0.7 * Stars(dir, 180.0, 0.04, 17.0);
  fragColor = vec4(colour * uTint.rgb * max(uExposure, 0.0), 1.0);
}
)";

}  // namespace sl::shaders
