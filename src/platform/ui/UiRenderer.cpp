/*
 * Draws a scene's UI by walking its canvases in draw order, flattening each into nodes and turning
 * their enabled images and texts into triangles in window pixels for one UiBatcher. Text also goes
 * through a glyph atlas, picked by weight and pixel size and kept between frames. The batcher and
 * the atlases live in one shared state, made by the first Render that has a GPU context and
 * dropped by Shutdown. Each frame must start with BeginFrame, since atlases are stamped with its
 * number when used and thrown out by it.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiTree.h"

namespace sl {

namespace {
// Window resizes and screens with many sizes of text make new atlases. The unused ones go
// at the start of a frame, never during one: the frame's batches still draw from the
// textures of every atlas it has used.
constexpr size_t kKeptAtlases = 24;

struct CachedAtlas {
  std::unique_ptr<GlyphAtlas> atlas;
  uint64_t lastFrame = 0;
};

struct RendererState {
  UiBatcher batcher;
  std::map<std::pair<bool, int>, CachedAtlas> atlases;  // (bold, pixels)
  uint64_t frame = 0;

  /// Keeps the atlases the last frame drew with, and no more than kKeptAtlases of others.
  void BeginFrame() {
    ++frame;
    if (atlases.size() <= kKeptAtlases) return;
    // The counter has already moved on: in frame 10 an atlas last used in 9 stays and one last
    // used in 8 goes. If 30 were all used in frame 9, all 30 stay.
    std::erase_if(atlases, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame; });
  }
};

// Hands out the owning pointer itself, so Render can fill it and Shutdown can empty it; a Render
// after Shutdown starts afresh.
std::unique_ptr<RendererState>& State() {
  static std::unique_ptr<RendererState> state;
  return state;
}

Color32 Multiply(Color32 a, Color32 b) {
  // Adding 127 rounds to nearest, so 255 leaves the other factor unchanged: (200 * 255 + 127) /
  // 255 = 200. The products are computed as int and cannot overflow.
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The font is not part of the key, so a caller must pass the same font for the same `bold`, as
// DrawText does. The reference holds until a later BeginFrame drops the atlas, because map entries
// do not move when others are added.
GlyphAtlas& AtlasFor(RendererState& state, const Font& font, bool bold, int pixels) {
  CachedAtlas& slot = state.atlases[{bold, pixels}];
  if (!slot.atlas) slot.atlas = std::make_unique<GlyphAtlas>(font, pixels);
  slot.lastFrame = state.frame;
  return *slot.atlas;
}

// Triangles of a rect in pixels, carrying the rect's shape for rounded corners.
std::vector<UiBatcher::Vertex> Shaped(const std::vector<UiVertex>& tris, const UiRect& shape, Color32 color,
                                      float radius) {
  std::vector<UiBatcher::Vertex> out;
  out.reserve(tris.size());
  const Vector2 centre = shape.center(), half = shape.size() * 0.5f;
  // The shader measures corners from the rect's centre, so each vertex carries its offset from
  // there and the half size.
  for (const UiVertex& v : tris) out.push_back({v.position, v.uv, color, v.position - centre, half, radius});
  return out;
}

void DrawImage(UiBatcher& batcher, const Image& image, const UiSpace& pixels, Vector2 size, Color32 tint) {
  const Color32 color = Multiply(image.color, tint);
  if (color.a == 0) return;
  const UiRect rect = pixels.Rect(size);
  if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;
  Texture* texture = nullptr;
  Sprite* sprite = image.sprite.get();
  if (sprite != nullptr) {
    texture = sprite->texture();
    // No sprite means a plain coloured rect, but a sprite without a texture draws nothing rather
    // than a solid block.
    if (texture == nullptr) return;
  }
  // The smaller scale keeps corners round when the axes are scaled differently.
  const float scale = std::min(std::abs(pixels.scale.x), std::abs(pixels.scale.y));
  // Capped at half the shorter side: a radius of 30 on a 200 x 40 rect becomes 20, giving fully
  // round ends.
  const float radius = std::min(image.cornerRadius * scale, std::min(rect.size().x, rect.size().y) * 0.5f);
  // A fill method wins over the border: a partly filled image is not sliced.
  const bool sliced = sprite && image.fillMethod == FillMethod::None && sprite->border != Vector4(0.0f);
  const auto tris = sliced ? ImageGeometry::Sliced(rect, sprite->border, Vector2(sprite->width(), sprite->height()),
                                                   scale / std::max(sprite->pixelsPerUnit, 1e-3f))
                           : ImageGeometry::Fill(rect, image.fillMethod, image.shownFill());
  batcher.Add(texture, Shaped(tris, rect, color, std::max(radius, 0.0f)));
}

void AddGlyphs(UiBatcher& batcher, GlyphAtlas& atlas, const TextLayout& layout, const UiSpace& pixels,
               float glyphScale, Vector2 shift, Color32 color) {
  // Every glyph first: a new one may grow the atlas, which moves every texture coordinate.
  for (const PlacedGlyph& g : layout.glyphs) atlas.Find(g.codepoint);
  // Read after the loop above, so the coordinates below are divided by the size the atlas has
  // ended up with.
  const float side = static_cast<float>(atlas.side());
  std::vector<UiVertex> quads;
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphAtlas::Glyph* glyph = atlas.Find(g.codepoint);
    if (glyph == nullptr || glyph->width == 0) continue;
    Vector2 pen = pixels.Apply(g.pen);
    if (glyphScale == 1.0f) pen = glm::round(pen);  // whole pixels keep unscaled text crisp
    // The shift is added after the rounding, so a shadow or rim offset may still fall between
    // pixels.
    const Vector2 p0 = pen + shift + Vector2(glyph->xoff, glyph->yoff) * glyphScale;
    const Vector2 p1 = p0 + Vector2(glyph->width, glyph->height) * glyphScale;
    const Vector2 uv0 = Vector2(glyph->x, glyph->y) / side;
    const Vector2 uv1 = Vector2(glyph->x + glyph->width, glyph->y + glyph->height) / side;
    quads.insert(quads.end(), {{p0, uv0}, {{p1.x, p0.y}, {uv1.x, uv0.y}}, {p1, uv1},
                               {p0, uv0}, {p1, uv1}, {{p0.x, p1.y}, {uv0.x, uv1.y}}});
  }
  // After the glyphs are in: the new ones reach the GPU copy in this one update.
  Texture* texture = atlas.texture();
  if (texture == nullptr) return;
  // With radius 0 the shader skips the corner test, so an empty shape will do.
  batcher.Add(texture, Shaped(quads, UiRect{}, color, 0.0f));
}

void DrawText(RendererState& state, const Text& text, const UiSpace& pixels, float canvasScale, Vector2 size) {
  if (text.text.empty() || text.color.a == 0 || canvasScale <= 0.0f) return;
  const Font* font = text.bold ? Font::Bold() : Font::Regular();
  if (font == nullptr || !(text.fontSize > 0.0f)) return;
  // Glyphs are rasterised at the size the window shows them; scale animations stretch them.
  const int atlasPixels = std::clamp(static_cast<int>(std::lround(text.fontSize * canvasScale)), 1, 256);
  GlyphAtlas& atlas = AtlasFor(state, *font, text.bold, atlasPixels);
  const TextLayout& layout = text.Layout(*font, size);
  const float shown = text.fontSize * std::abs(pixels.scale.y);
  // Differences under a thousandth count as unscaled, which turns on pixel rounding: 24.01 shown
  // from a 24 pixel atlas gives 1, while 24.3 keeps 1.0125.
  const float glyphScale = std::abs(shown / atlasPixels - 1.0f) < 1e-3f ? 1.0f : shown / atlasPixels;
  Color32 effect = text.effectColor;
  // Effects fade with the text: alpha 190 under a text alpha of 128 becomes 95.
  effect.a = static_cast<uint8_t>(effect.a * text.color.a / 255);
  // A twentieth of the shown height but at least one pixel: 2.4 for 48, 1 for 10.
  const float rim = std::max(1.0f, shown * 0.05f);
  // The shadow goes in first, then the rim as eight shifted copies, then the text, so that each
  // covers the one before.
  if (text.shadow) AddGlyphs(state.batcher, atlas, layout, pixels, glyphScale, Vector2(rim * 1.5f), effect);
  if (text.outline)
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx != 0 || dy != 0)
          AddGlyphs(state.batcher, atlas, layout, pixels, glyphScale, Vector2(dx, dy) * rim, effect);
  AddGlyphs(state.batcher, atlas, layout, pixels, glyphScale, Vector2(0.0f), text.color);
}
}  // namespace

void UiRenderer::Render(Scene& scene, int width, int height) {
  if (!GpuContext::available()) return;
  auto& state = State();
  if (!state) state = std::make_unique<RendererState>();
  const auto canvases = UiTree::CanvasesInDrawOrder(scene);
  state->BeginFrame();
  if (canvases.empty() || !state->batcher.Begin(width, height)) return;
  const UiSpace screen = Canvas::ScreenMapping(width, height);
  for (Canvas* canvas : canvases) {
    for (const UiNode& node : UiTree::Flatten(canvas->gameObject())) {
      const UiSpace pixels = screen.Then(node.frame.space);
      const Button* button = node.object->GetComponent<Button>();
      // The tint reaches the images on the button's own object, not its texts or its children.
      const Color32 tint = button && button->isActiveAndEnabled() ? button->CurrentTint() : Color32{};
      for (auto& c : node.object->components()) {
        if (!c->enabled) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get()))
          DrawImage(state->batcher, *image, pixels, node.frame.size, tint);
        else if (auto* text = dynamic_cast<const Text*>(c.get()))
          DrawText(*state, *text, pixels, screen.scale.x * node.placementScale, node.frame.size);
      }
    }
  }
  // The last run is drawn in End, so the counts are complete only after it.
  state->batcher.End();
  Renderer::CountDraw(state->batcher.drawCalls(), state->batcher.triangles());
}

void UiRenderer::PrepareShaders() { UiBatcher::PrepareShader(); }

// The batcher's destructor may delete GL objects, so this has to run while their context is still
// current.
void UiRenderer::Shutdown() { State().reset(); }

}  // namespace sl
