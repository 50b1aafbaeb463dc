#pragma once
// Everything the game is made of, built in code at start-up: the sounds, the planet,
// asteroid and rocket templates, the names of every public operation tools may call, and
// the builders of the three scenes.
namespace starlift {

class ContentRegistry {
 public:
  /// Builds and registers it all; calling it again rebuilds it (after Resources::Clear).
  static void RegisterAll();
  /// The templates and sounds only.
  static void RegisterAssets();
  /// Every game class's public operations, by name.
  static void RegisterOperations();
  /// The scene builders by build index.
  static void RegisterScenes();
};

}  // namespace starlift
