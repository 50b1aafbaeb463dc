#pragma once
// The game's three scenes (their build indices are in shared/SceneIndex.h).
namespace sl::content {

/// Builds the game's content (sounds, templates, operation names) and registers the
/// builder of every scene with the scene manager. Call it before loading the first scene.
void RegisterScenes();

}  // namespace sl::content
