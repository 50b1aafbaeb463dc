#pragma once
// GLSL sources of the renderer's programs. Renderer internal.
namespace sl::shaders {

/// Instanced meshes: lit (Lambert and a Blinn highlight) or unlit, opaque or blended.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// The background: a full-screen triangle painted with stars and a faint nebula.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace sl::shaders
