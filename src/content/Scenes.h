#pragma once
// The game's three scenes by build index: 0 the menu, 1 the game, 2 the game over.
namespace sl::content {

inline constexpr int kMenuScene = 0;
inline constexpr int kGameScene = 1;
inline constexpr int kGameOverScene = 2;

/// Builds the game's content (sounds, templates, operation names) and registers the
/// builder of every scene with the scene manager. Call it before loading the first scene.
void RegisterScenes();

}  // namespace sl::content
