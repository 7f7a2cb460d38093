// UiRenderer: draws the UI over the 3D image — every visible graphic of the
// UISystem's draw list in order: images (plain, rounded panels, horizontal,
// vertical and radial fills), the fills and handles of sliders and scroll
// bars, buttons in their tinted states, and text from the font atlases, all
// faded by their canvas groups; then the frame around the button the keyboard
// has focused. Owned by the Renderer.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

class FontAtlas;
class Graphic;
class GlTextureCache;
class Image;
class KeyboardNavigation;
class SpriteBatch;
class Text;
struct FrameStats;
class SceneOccluders;

class UiRenderer {
public:
    UiRenderer(GlTextureCache& textures, SpriteBatch& sprites, std::filesystem::path fontDirectory,
               std::string defaultFont);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Collects this frame's widgets, and where opaque panels cover the window into
    /// `occluders`; call it before the scene is drawn. Draw then uses what it collected.
    void Prepare(int width, int height, SceneOccluders& occluders);
    void Draw(int width, int height, FrameStats& stats);

    /// Where a widget's unit square lands on the screen (its four corners).
    struct Frame {
        Vector2 origin, xAxis, yAxis;  // bottom-left corner, full width and height vectors
        Vector2 At(float u, float v) const { return origin + xAxis * u + yAxis * v; }
    };

private:
    void DrawImage(const Image& image, const Frame& f, const Color& c, float pixelsPerUnit);
    void DrawText(const Text& text, const Frame& f, float width, float height, const Color& c,
                  float pixelsPerUnit);
    /// The frame around the button the keyboard has focused.
    void DrawFocus(const KeyboardNavigation& navigation);
    FontAtlas* Font(std::string_view name);

    GlTextureCache& textures_;
    SpriteBatch& sprites_;
    std::filesystem::path fontDirectory_;
    std::string defaultFont_;
    std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts_;
    std::vector<Graphic*> drawList_;
    bool prepared_ = false;  // drawList_ is this frame's (Prepare ran)
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines_;
};

}  // namespace engine
