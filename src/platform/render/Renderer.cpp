/*
 * Draws a scene through one camera: the sky or background first, then instanced mesh batches in
 * opaque, transparent and additive order. The window's entry point records the screen size, finds
 * the main camera and passes on to the camera overload, which RenderToImage also calls with its
 * own framebuffer bound. Programs and buffers live in one static record, rebuilt when the context
 * generation changes. The matrices of a picture go up in a single buffer, in the order the batches
 * are later drawn. Lists and buffers are static and shared between calls, so drawing belongs to
 * the one thread that owns the context.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GpuContext.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"
#include "platform/render/SafeArea.h"
#include "platform/render/SceneLights.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"

namespace sl {
namespace {

// The count must match what AppendInstance writes and BindInstances describes: 28 floats, 112
// bytes per instance. The three normal columns are padded to four floats each, hence 12 and not 9.
constexpr int kFloatsPerInstance = 16 + 12;  // model matrix, then the normal matrix as 3 vec4

/// Uniform locations of the mesh program, looked up once per program.
struct MeshUniforms {
  // Arrays are looked up by their first element; SetLights then fills them from there with a
  // count.
  explicit MeshUniforms(const Shader& s)
      : viewProjection(s.Location("uViewProjection")),
        cameraPosition(s.Location("uCameraPosition")),
        ambient(s.Location("uAmbient")),
        mainDirection(s.Location("uMainDirection")),
        mainRadiance(s.Location("uMainRadiance")),
        lightCount(s.Location("uLightCount")),
        lightPosition(s.Location("uLightPosition[0]")),
        lightDirection(s.Location("uLightDirection[0]")),
        lightRadiance(s.Location("uLightRadiance[0]")),
        lightCosInner(s.Location("uLightCosInner[0]")),
        lit(s.Location("uLit")),
        color(s.Location("uColor")),
        emission(s.Location("uEmission")),
        fillLight(s.Location("uFillLight")),
        specular(s.Location("uSpecular")),
        shininess(s.Location("uShininess")),
        softness(s.Location("uSoftness")),
        rim(s.Location("uRim")),
        rimRadiance(s.Location("uRimRadiance")),
        rimCentre(s.Location("uRimCentre")) {}
  int viewProjection, cameraPosition, ambient, mainDirection, mainRadiance;
  int lightCount, lightPosition, lightDirection, lightRadiance, lightCosInner;
  int lit, color, emission, fillLight, specular, shininess, softness;
  int rim, rimRadiance, rimCentre;
};

struct SkyUniforms {
  explicit SkyUniforms(const Shader& s)
      : inverseViewProjection(s.Location("uInverseViewProjection")),
        cameraPosition(s.Location("uCameraPosition")),
        tint(s.Location("uTint")),
        exposure(s.Location("uExposure")),
        pixelAngle(s.Location("uPixelAngle")) {}
  int inverseViewProjection, cameraPosition, tint, exposure, pixelAngle;
};

/// GL objects of the renderer, made once per context.
struct GpuResources {
  // 0 matches no live context, so a fresh record is built on the first call that has one.
  uint64_t generation = 0;
  std::unique_ptr<Shader> mesh;
  std::unique_ptr<Shader> sky;
  // Optional because the locations can only be read from a program that exists; each stays empty
  // when its program could not be made.
  std::optional<MeshUniforms> meshUniforms;
  std::optional<SkyUniforms> skyUniforms;
  GLuint instanceBuffer = 0;
  GLuint emptyVertexArray = 0;  // the sky's triangle needs no vertex data
  // Remembered for the life of the context, so a program that fails to build is not tried again
  // every frame.
  bool failed = false;
};

GpuResources& Gpu() {
  static GpuResources resources;
  return resources;
}

// Callers must have checked GpuContext::available() first: without a context both generations are
// 0, and a record never filled would pass for ready.
bool EnsureGpu() {
  GpuResources& gpu = Gpu();
  if (gpu.generation == GpuContext::generation()) return !gpu.failed;
  // Made for a context that is gone (or never made): start again for this one.
  gpu = GpuResources{};
  // Set before anything is created, so that a failure also counts as the answer for this context.
  gpu.generation = GpuContext::generation();
  gpu.mesh = Shader::Create("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  gpu.sky = Shader::Create("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  gpu.failed = !gpu.mesh || !gpu.sky;
  if (gpu.mesh) gpu.meshUniforms.emplace(*gpu.mesh);
  if (gpu.sky) gpu.skyUniforms.emplace(*gpu.sky);
  glGenBuffers(1, &gpu.instanceBuffer);
  glGenVertexArrays(1, &gpu.emptyVertexArray);
  return !gpu.failed;
}

// Adds no conversion of its own: the values are whatever Color32::ToVector gives.
Vector4 Linear(Color32 c) { return c.ToVector(); }

// Appends the 28 floats of one instance, column by column as GLM stores them. Normals need the
// inverse transpose to stay perpendicular to a surface under uneven scale: a model stretched by 2
// along X scales the normal's X by 0.5. Translation plays no part, so the upper 3x3 is enough.
void AppendInstance(std::vector<float>& out, const Matrix4& model) {
  const float* m = &model[0][0];
  out.insert(out.end(), m, m + 16);
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  for (int c = 0; c < 3; ++c)
    out.insert(out.end(), {normal[c][0], normal[c][1], normal[c][2], 0.0f});
}

// Points the instance attributes of the bound vertex array at the batch's first instance in the
// buffer bound to GL_ARRAY_BUFFER; both must be bound before the call. OpenGL 3.3 and WebGL 2 have
// no base instance in their draw calls, so the start goes into the pointers: instance 3 starts at
// byte 336, and its normal matrix 64 bytes further on.
void BindInstances(size_t firstInstance) {
  const auto stride = static_cast<GLsizei>(kFloatsPerInstance * sizeof(float));
  const size_t base = firstInstance * kFloatsPerInstance * sizeof(float);
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kAttrModel + c);
    glVertexAttribPointer(kAttrModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    // A divisor of 1 moves the attribute on once per instance and not once per vertex.
    glVertexAttribDivisor(kAttrModel + c, 1);
  }
  for (GLuint c = 0; c < 3; ++c) {
    glEnableVertexAttribArray(kAttrNormalMatrix + c);
    glVertexAttribPointer(kAttrNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + (16 + c * 4) * sizeof(float)));
    glVertexAttribDivisor(kAttrNormalMatrix + c, 1);
  }
}

// Packs each local light into three vec4s and a float, using the fourth components for the type,
// the cosine of the outer cone angle and the range. The shader has to unpack them in the same
// layout.
void SetLights(const Shader& shader, const MeshUniforms& u, const SceneLights& lights,
               const Vector3& cameraPosition) {
  shader.SetVector3(u.cameraPosition, cameraPosition);
  shader.SetVector3(u.ambient, lights.ambient());
  shader.SetVector3(u.mainDirection, lights.main().direction);
  shader.SetVector3(u.mainRadiance, lights.main().radiance);
  // Fixed arrays on the stack: lights.local() must not hold more than kMaxLocalLights. Entries
  // from count on stay unset and are not uploaded.
  Vector4 position[SceneLights::kMaxLocalLights], direction[SceneLights::kMaxLocalLights],
      radiance[SceneLights::kMaxLocalLights];
  float cosInner[SceneLights::kMaxLocalLights];
  const int count = static_cast<int>(lights.local().size());
  for (int i = 0; i < count; ++i) {
    const ShadingLight& l = lights.local()[static_cast<size_t>(i)];
    position[i] = Vector4(l.position, static_cast<float>(static_cast<int>(l.type)));
    direction[i] = Vector4(l.direction, l.cosOuter);
    radiance[i] = Vector4(l.radiance, l.range);
    cosInner[i] = l.cosInner;
  }
  shader.SetInt(u.lightCount, count);
  shader.SetVector4Array(u.lightPosition, position, count);
  shader.SetVector4Array(u.lightDirection, direction, count);
  shader.SetVector4Array(u.lightRadiance, radiance, count);
  shader.SetFloatArray(u.lightCosInner, cosInner, count);
  shader.SetVector3(u.rimRadiance, lights.rimRadiance());
  shader.SetVector4(u.rimCentre, Vector4(lights.rimCentre(), lights.rimRange()));
}

/// `fade` scales the opacity (near the camera); `mainLevel` is the main light's 0..1, which
/// unlit surfaces marked "_DimWithLight" follow.
void SetMaterial(const Shader& shader, const MeshUniforms& u, const Material& material, float fade,
                 float mainLevel) {
  shader.SetInt(u.lit, material.kind == MaterialKind::Lit ? 1 : 0);
  Vector4 color = Linear(material.color);
  const float dim = std::clamp(material.GetFloat("_DimWithLight"), 0.0f, 1.0f);
  // Dims the colour but not the alpha. With the main light at 0.2 and a "_DimWithLight" of 0.5 the
  // factor is 0.6; at 0 it is 1 whatever the light. Lit materials skip this, as they get the light
  // itself through the uniforms.
  if (material.kind != MaterialKind::Lit) color = Vector4(Vector3(color) * glm::mix(1.0f, mainLevel, dim), color.a);
  color.a *= fade;
  shader.SetVector4(u.color, color);
  shader.SetVector3(u.emission, Vector3(Linear(material.emission)));
  shader.SetVector3(u.fillLight, Vector3(Linear(material.fillLight)));
  shader.SetFloat(u.specular, std::max(material.specular, 0.0f));
  // Materials hold plain public floats, so values out of range are caught here and not where they
  // are set.
  shader.SetFloat(u.shininess, std::clamp(material.shininess, 1.0f, 512.0f));
  shader.SetFloat(u.softness, std::max(material.GetFloat("_Softness"), 0.0f));
  shader.SetFloat(u.rim, material.kind == MaterialKind::Lit ? std::clamp(material.GetFloat("_RimLight"), 0.0f, 1.0f)
                                                            : 0.0f);
}

// The mesh pass's fixed state, and the three states its batches draw in: the frame and the
// warm-up below draw in the same ones.
void BeginMeshPass() {
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a surface at exactly the depth already stored draw over it, so of two
  // coplanar ones the later wins.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the camera's view mirrors the picture (see Camera::ViewMatrix)
}

enum class MeshBlend { kOpaque, kTransparent, kAdditive };

// Sets both blending and depth writes in every case, so the states can follow each other in any
// order. Blended surfaces are still tested against the opaque depth but write none, so they don't
// cut holes in what is drawn behind or after them.
void SetMeshBlend(MeshBlend blend) {
  if (blend == MeshBlend::kOpaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Colour and alpha blend separately, to keep the target's own alpha right. Transparent at 0.5
  // over an opaque pixel leaves alpha at 0.5 + 1 x 0.5 = 1; additive leaves it untouched while
  // adding colour x alpha.
  if (blend == MeshBlend::kTransparent)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

// A software driver (SwiftShader, the browser's WebGL without a GPU) builds the code of each
// pipeline at its first draw, which would come inside the first frame. One draw of a single
// pixel with each program in each state the frame draws in has it build them now, while the
// game makes its content (the first frame clears that pixel). No uniform is set and nothing
// is asked back; a browser still has its first draw with a program wait for the link.
void WarmUp() {
  const GLuint sky = Shader::Pending("sky"), mesh = Shader::Pending("mesh");
  // Needs both programs pending under these names, which is why PrepareShaders calls Prepare for
  // each first.
  if (sky == 0 || mesh == 0) return;
  // Confines every draw below to the corner pixel, whatever the shaders put out.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GLuint noVertices = 0;  // as the sky's own triangle: no vertex data
  // The core profile refuses to draw with no vertex array bound, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &noVertices);
  glBindVertexArray(noVertices);
  glUseProgram(sky);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  GpuMesh triangle;
  MeshData data;
  data.positions = {Vector3(-1, -1, 0), Vector3(1, -1, 0), Vector3(0, 1, 0)};
  data.indices = {0, 1, 2};
  // Any version will do for a mesh used once. Sync comes before Bind because it makes the vertex
  // array.
  triangle.Sync(data, 1);
  triangle.Bind();
  GLuint instance = 0;
  glGenBuffers(1, &instance);
  // Bound after the triangle's own buffers and before BindInstances, which takes the buffer bound
  // at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, instance);
  const std::vector<float> zeros(kFloatsPerInstance, 0.0f);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * sizeof(float)), zeros.data(),
               GL_STATIC_DRAW);
  BindInstances(0);
  glUseProgram(mesh);
  BeginMeshPass();
  // The same calls as the real frame makes, so the pipelines built here are the ones it will ask
  // for.
  for (MeshBlend blend : {MeshBlend::kOpaque, MeshBlend::kTransparent, MeshBlend::kAdditive}) {
    SetMeshBlend(blend);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  }

  // Puts the touched state back to neutral. The last blend state had turned depth writes off, and
  // a scissor left on would restrict the frame's glClear to one pixel.
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDeleteBuffers(1, &instance);
  glDeleteVertexArrays(1, &noVertices);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glFlush();  // to the driver now: one that records draws would keep them until the frame
}

}  // namespace

// Adds to the totals of the current picture; Render resets them at its start. Objects are counted
// in the batch loop, so the sky adds a draw call and a triangle but no object.
void Renderer::CountDraw(int drawCalls, int triangles) {
  stats_.drawCalls += drawCalls;
  stats_.triangles += triangles;
}

// Names and sources are the same ones EnsureGpu passes to Shader::Create; change them in both
// places, and in WarmUp's Pending calls.
void Renderer::PrepareShaders() {
  Shader::Prepare("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  Shader::Prepare("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  WarmUp();
}

// For the window's picture only: RenderToImage goes straight to the overload with a camera, so an
// offscreen picture changes neither the screen size and insets nor screenPictures_.
void Renderer::Render(Scene& scene, int width, int height) {
  Screen::Set(width, height);  // layouts of the next frame follow a resized window
  Screen::SetSafeInsets(SafeArea::Read());  // and a phone turned or its bars shown
  ++screenPictures_;
  if (const Camera* camera = Camera::Main(scene)) {
    Render(scene, *camera, width, height);
    return;
  }
  // With no main camera the picture is cleared to black, so the previous frame doesn't linger, and
  // the stats read 0.
  stats_ = {};
  if (!GpuContext::available() || width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Render(Scene& scene, const Camera& camera, int width, int height) {
  stats_ = {};
  // Static, so the warning appears once per run and not every frame.
  static bool warned = false;
  if (!GpuContext::available()) {
    if (!warned) Log::Warning("Renderer: no GL context, nothing is drawn");
    warned = true;
    return;
  }
  // A zero height, as a minimised window can have, must stop here, before the aspect ratio divides
  // by it.
  if (width <= 0 || height <= 0 || !EnsureGpu()) return;
  GpuResources& gpu = Gpu();

  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Matrix4 view = camera.ViewMatrix();
  const Matrix4 projection = camera.ProjectionMatrix(aspect);
  const Matrix4 viewProjection = projection * view;
  const Vector3 eye = camera.transform().position();

  static DrawList list;
  static SceneLights lights;
  // The last argument is the projection's vertical scale; in a perspective projection that is 1 /
  // tan(half the vertical field of view), about 1.73 at 60 degrees.
  list.Build(scene, viewProjection, eye, NearFade{camera.nearFadeStart, camera.nearFadeEnd},
             projection[1][1]);
  lights.Build(scene, eye);

  glViewport(0, 0, width, height);
  const Vector4 background = Linear(camera.backgroundColor);
  glClearColor(background.r, background.g, background.b, background.a);
  // glClear obeys the depth mask: with writes off, the old depth would survive and hide the new
  // picture.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (const Material* sky = list.sky()) {
    // With the depth test off GL writes no depth either, so the buffer stays at its cleared value
    // and every mesh draws over the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const SkyUniforms& u = *gpu.skyUniforms;
    gpu.sky->SetMatrix4(u.inverseViewProjection, glm::inverse(viewProjection));
    gpu.sky->SetVector3(u.cameraPosition, eye);
    gpu.sky->SetVector4(u.tint, Linear(sky->color));
    gpu.sky->SetFloat(u.exposure, sky->GetFloat("_Exposure", 1.0f));
    // The angle one pixel covers, in radians: a 60 degree field of view at 720 pixels high gives
    // 1.047 / 720, about 0.00145.
    gpu.sky->SetFloat(u.pixelAngle, glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) /
                                         static_cast<float>(height));
    glBindVertexArray(gpu.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1, 1);
  }

  // Every instance of the frame goes up in one buffer; each batch draws its own range.
  static std::vector<float> instances;
  // Empties the vector but keeps its memory for the next picture.
  instances.clear();
  // The group order must be the order of the drawBatches calls below, as firstInstance only counts
  // forward. Opaque batches of 3 and 2 models put the first transparent batch at instance 5, byte
  // 560.
  for (const auto* group : {&list.opaque(), &list.transparent(), &list.additive()})
    for (const DrawBatch& batch : *group)
      for (const Matrix4& model : batch.models) AppendInstance(instances, model);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
  // Gives the buffer new storage each time, so draws still queued keep reading the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);

  const Shader& shader = *gpu.mesh;
  const MeshUniforms& uniforms = *gpu.meshUniforms;
  shader.SetMatrix4(uniforms.viewProjection, viewProjection);
  SetLights(shader, uniforms, lights, eye);

  BeginMeshPass();

  size_t firstInstance = 0;
  // Draws one group and moves firstInstance on across calls, so each group has to be drawn exactly
  // once, even when it is empty.
  auto drawBatches = [&](const std::vector<DrawBatch>& batches) {
    for (const DrawBatch& batch : batches) {
      SetMaterial(shader, uniforms, *batch.material, batch.fade, lights.mainLevel());
      GpuMesh& mesh = batch.mesh->gpu();
      mesh.Bind();
      // gpu() may have uploaded geometry and left another buffer bound, and the array buffer
      // binding isn't part of a vertex array. The pointers are set again for every batch, since
      // batches sharing a mesh share its vertex array but not their range.
      glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
      BindInstances(firstInstance);
      const auto count = static_cast<GLsizei>(batch.models.size());
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr, count);
      // Counts triangles over all instances: a mesh of 80 drawn 25 times adds 2000.
      CountDraw(1, batch.mesh->triangleCount() * count);
      stats_.objects += count;
      firstInstance += batch.models.size();
    }
  };

  // Opaque surfaces go first so that their depth hides the blended ones behind them.
  SetMeshBlend(MeshBlend::kOpaque);
  drawBatches(list.opaque());
  SetMeshBlend(MeshBlend::kTransparent);
  drawBatches(list.transparent());
  SetMeshBlend(MeshBlend::kAdditive);
  drawBatches(list.additive());

  // Hand over to the UI: flat, blended, no depth.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Returns RGBA bytes, top row first, or an empty vector after logging an error. The caller's
// framebuffer, viewport and frame stats are restored; the other GL state is left as Render leaves
// it for the UI.
std::vector<uint8_t> Renderer::RenderToImage(Scene& scene, GameObject& cameraObject, int width,
                                             int height) {
  if (!GpuContext::available()) {
    Log::Error("Renderer: no GL context to draw a picture in");
    return {};
  }
  const Camera* camera = cameraObject.GetComponent<Camera>();
  // The upper limit bounds memory: 8192 x 8192 at 4 bytes is 268 MB, held twice while the rows are
  // flipped.
  if (camera == nullptr || width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    Log::Error("Renderer: cannot draw a " + std::to_string(width) + "x" + std::to_string(height) +
               " picture from '" + cameraObject.name + (camera ? "'" : "', it has no camera"));
    return {};
  }
  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);

  GLuint framebuffer = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

  std::vector<uint8_t> pixels;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    const RenderStats frameStats = stats_;  // a picture is not part of the frame's cost
    Render(scene, *camera, width, height);
    stats_ = frameStats;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Packs the rows without padding, to match the size of bottomUp; an alignment of 8 would
    // stretch a 3 pixel row from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.resize(bottomUp.size());
    // GL hands out the bottom row first: with a height of 3, output row 0 comes from row 2 and row
    // 2 from row 0.
    for (int y = 0; y < height; ++y)
      std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row,
                  &pixels[static_cast<size_t>(y) * row]);
  } else {
    Log::Error("Renderer: the offscreen picture buffer is not usable on this GPU");
  }
  // Runs on success and failure alike, so an unusable buffer neither stays bound nor leaks.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &framebuffer);
  return pixels;
}

}  // namespace sl
