/*
 * Draws the UI's widgets as coloured, textured quads and triangles through the shared sprite
 * batch. Prepare gathers the draw list and reports opaque upright panels as occluders, so the
 * scene can skip what they hide; Draw then reuses that list, or gathers its own if Prepare did not
 * run. Widgets are painted in list order without a depth test, so later ones cover earlier ones,
 * and the focus frame comes last. The list holds plain pointers, so its widgets must stay alive
 * from Prepare to Draw.
 */
#include "engine/render/opengl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/opengl/FontAtlas.h"
#include "engine/render/opengl/GlTextureCache.h"
#include "engine/render/opengl/SceneOccluders.h"
#include "engine/render/opengl/SceneRenderer.h"
#include "engine/render/opengl/SpriteBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Rounded panels keep corners of this many canvas units whatever their size.
constexpr float kPanelCornerRadius = 16.0f;

// Pixels per canvas unit of a widget whose rect spans `screenWidth` pixels across.
float PixelsPerUnit(const UIRect& r, float screenWidth, const Canvas* canvas) {
    // A rect 200 units wide that spans 300 pixels gives 1.5. One with almost no width cannot be
    // divided by, so the canvas scale stands in.
    return r.width > 1e-4f ? screenWidth / r.width : (canvas ? canvas->scaleFactor() : 1.0f);
}

// A rounded panel's corner radius in pixels: fixed in canvas units, at most half a side.
float CornerRadius(float width, float height, float ppu) {
    // At 1.5 pixels per unit the radius is 24, but a panel 30 pixels high gets 15, so that its
    // upper and lower corners meet instead of overlapping.
    return std::min({kPanelCornerRadius * ppu, width * 0.5f, height * 0.5f});
}

// A plain or rounded image of alpha 1 marked as an opaque panel: inside its corners
// every pixel is its colour, and the world behind it is not drawn.
bool OpaquePanel(const Image& image, const Color& c) {
    // Prepare and DrawImage both ask here, so what is reported as hiding the world is also what
    // gets painted solid. Filled images are left out because they may cover only part of their
    // rect.
    const std::string& sprite = image.sprite();
    return image.occludesScene() && image.type() != ImageType::Filled && c.a >= 1.0f &&
           (sprite.empty() || sprite == "rounded");
}

// Degrees counter-clockwise from the x axis, between -180 and 180.
float AngleOf(Vector2 d) {
    return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

// Where a ray from p (inside or on the unit square) along d leaves the square.
Vector2 ExitPoint(Vector2 p, Vector2 d) {
    // The nearest side hit wins: from (0.5, 0.5) along (1, 0) t is 0.5, giving (1, 0.5).
    // Components under 1e-6 are ignored because cos and sin leave a tiny remainder on rays that
    // run along a side; with the pivot on that side it would give t = 0 and collapse the ray onto
    // the pivot.
    float t = 1e9f;
    for (int k = 0; k < 2; ++k) {
        if (d[k] > 1e-6f) t = std::min(t, (1.0f - p[k]) / d[k]);
        if (d[k] < -1e-6f) t = std::min(t, -p[k] / d[k]);
    }
    return p + d * t;
}

// The pivot, start angle and full sweep (degrees, negative clockwise) of a radial fill.
void RadialSetup(FillMethod method, int origin, bool clockwise, Vector2& pivot, float& start,
                 float& sweep) {
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3 and stays a valid index.
    origin = ((origin % 4) + 4) % 4;
    const float dir = clockwise ? -1.0f : 1.0f;
    if (method == FillMethod::Radial360) {
        static constexpr float kStarts[4] = {-90.0f, 0.0f, 90.0f,
                                             180.0f};  // bottom, right, top, left
        pivot = {0.5f, 0.5f};
        start = kStarts[origin];
        sweep = 360.0f * dir;
    } else if (method == FillMethod::Radial180) {
        static constexpr Vector2 kPivots[4] = {
            {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        pivot = kPivots[origin];
        // The half turn is centred on the direction to the middle. From the bottom edge inward is
        // 90, so counter-clockwise runs from 0 to 180 and clockwise from 180 back to 0.
        const float inward = AngleOf(Vector2(0.5f) - pivot);
        start = inward - 90.0f * dir;
        sweep = 180.0f * dir;
    } else {
        static constexpr Vector2 kPivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        pivot = kPivots[origin];
        // Same idea for a quarter turn from a corner: at (0, 0) inward is 45, so the sweep runs
        // between 0 and 90 along the two sides that meet there.
        const float inward = AngleOf(Vector2(0.5f) - pivot);
        start = inward - 45.0f * dir;
        sweep = 90.0f * dir;
    }
}

}  // namespace

UiRenderer::UiRenderer(GlTextureCache& textures, SpriteBatch& sprites,
                       std::filesystem::path fontDirectory, std::string defaultFont)
    : textures_(textures),
      sprites_(sprites),
      fontDirectory_(std::move(fontDirectory)),
      defaultFont_(std::move(defaultFont)) {
    drawList_.reserve(512);
    lines_.reserve(16);
}

// Destroying the cached atlases needs the full FontAtlas type, which this file includes.
UiRenderer::~UiRenderer() = default;

// Atlases are cached under the name asked for, failures included as null entries, so a missing
// file is tried once and not on every frame. Failed names fall back to the default font under the
// empty name; that name never falls back further, which ends the recursion, and the result is null
// if the default fails too. The cache owns the atlas.
FontAtlas* UiRenderer::Font(std::string_view name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) {
        if (it->second || name.empty()) return it->second.get();
        return Font("");  // a font that failed to load falls back to the default
    }
    std::string file = name.empty() ? defaultFont_ : std::string(name);
    // "Title" becomes "Title.ttf", and a name that already has the ending is kept. The default
    // font's file name is used as it was given.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) file += ".ttf";
    auto atlas = std::make_unique<FontAtlas>();
    // Only plain names inside the font directory: a widget's font name never walks elsewhere.
    const bool plain = file.find('/') == std::string::npos && file.find("..") == std::string::npos;
    const std::filesystem::path path =
        name.empty() ? fontDirectory_ / defaultFont_ : fontDirectory_ / file;
    if ((!plain && !name.empty()) || !atlas->Load(path)) atlas.reset();
    FontAtlas* result = atlas.get();
    fonts_.emplace(std::string(name), std::move(atlas));
    return result || name.empty() ? result : Font("");
}

void UiRenderer::Prepare(int width, int height, SceneOccluders& occluders) {
    occluders.Begin(width, height);
    drawList_.clear();
    // Tells Draw that the list is already gathered. The list is filled even when occluders are
    // disabled, because Draw uses it either way.
    prepared_ = true;
    UISystem* ui = UISystem::Current();
    if (!ui) return;
    ui->CollectDrawList(drawList_);
    if (!occluders.enabled()) return;
    for (const Graphic* g : drawList_) {
        // Exact type only, as in Draw, which paints no class derived from Image.
        if (typeid(*g) != typeid(Image)) continue;
        const Image& image = static_cast<const Image&>(*g);
        const RectTransform* rt = g->rectTransform();
        if (!rt || !OpaquePanel(image, g->drawColor())) continue;
        Vector2 c[4];  // bottom-left, top-left, top-right, bottom-right
        rt->GetScreenCorners(c);
        // Upright panels only: a turned one covers no rectangle of whole pixels.
        constexpr float kSlack = 0.01f;
        if (std::abs(c[0].y - c[3].y) > kSlack || std::abs(c[0].x - c[1].x) > kSlack) continue;
        // A mirrored panel has its corners swapped, so the smaller and larger coordinates are
        // sorted out here.
        Vector2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
        if (image.sprite() == "rounded") {
            // Inside the corners' radius (see DrawImage) the nine slices are opaque.
            const float w = hi.x - lo.x, h = hi.y - lo.y;
            // A 200 x 100 pixel panel with a radius of 24 reports the 152 x 52 in its middle. It
            // must use the same radius as DrawImage, or the world would be missing behind a
            // see-through corner.
            const float radius = CornerRadius(w, h, PixelsPerUnit(rt->rect(), w, g->canvas()));
            lo += Vector2(radius);
            hi -= Vector2(radius);
        }
        occluders.Add(lo, hi);
    }
}

void UiRenderer::Draw(int width, int height, FrameStats& stats) {
    UISystem* ui = UISystem::Current();
    if (!ui) return;
    if (!prepared_) {
        drawList_.clear();
        ui->CollectDrawList(drawList_);
    }
    // The list is good for one frame; without this the next Draw could use old widget pointers.
    prepared_ = false;
    if (drawList_.empty()) return;
    // The batch's counter also runs for its other users, so only the difference belongs to the UI.
    const int before = sprites_.drawCalls();
    glViewport(0, 0, width, height);
    sprites_.Begin(width, height);
    for (Graphic* g : drawList_) {
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const Color c = g->drawColor();
        // An alpha of 0.002 is about half a step of 255, too faint to see.
        if (c.a <= 0.002f) continue;
        Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right
        rt->GetScreenCorners(corners);
        // Origin is the bottom-left corner and the axes run along the bottom and left sides in
        // pixels, so turned widgets need no special case.
        const Frame f{corners[0], corners[3] - corners[0], corners[1] - corners[0]};
        const UIRect r = rt->rect();
        const float ppu = PixelsPerUnit(r, glm::length(f.xAxis), g->canvas());
        const std::type_info& type = typeid(*g);
        if (type == typeid(Image)) {
            DrawImage(static_cast<const Image&>(*g), f, c, ppu);
        } else if (type == typeid(Text)) {
            DrawText(static_cast<const Text&>(*g), f, r.width, r.height, c, ppu);
        }
    }
    DrawFocus(ui->navigation());
    // Ending the batch draws what is pending, so it must come before the counter is read or the
    // last call would be missed.
    sprites_.End();
    stats.drawCalls += sprites_.drawCalls() - before;
}

void UiRenderer::DrawImage(const Image& image, const Frame& f, const Color& c, float ppu) {
    const std::string& sprite = image.sprite();
    const bool rounded = sprite == "rounded";
    sprites_.SetBlend(SpriteBlend::Alpha);
    sprites_.SetTexture(textures_.Get(sprite));
    // Takes positions as fractions of the widget's rect, 0 to 1 each way from the bottom-left.
    const auto quad = [&](float u0, float v0, float u1, float v1, Vector2 t0, Vector2 t1) {
        const Vector2 corners[4] = {f.At(u0, v0), f.At(u1, v0), f.At(u1, v1), f.At(u0, v1)};
        const Vector2 uvs[4] = {t0, {t1.x, t0.y}, t1, {t0.x, t1.y}};
        sprites_.Quad(corners, uvs, c);
    };

    if (image.type() == ImageType::Filled) {
        const float amount = Mathf::Clamp01(image.fillAmount());
        if (amount <= 0.0f) return;
        switch (image.fillMethod()) {
            case FillMethod::Horizontal: {
                // Origin 1 fills from the far side: an amount of 0.25 covers 0.75 to 1. The
                // texture coordinates are cut the same way, so the picture is uncovered rather
                // than squeezed.
                const float u0 = image.fillOrigin() == 1 ? 1.0f - amount : 0.0f;
                quad(u0, 0, u0 + amount, 1, {u0, 0}, {u0 + amount, 1});
                return;
            }
            case FillMethod::Vertical: {
                const float v0 = image.fillOrigin() == 1 ? 1.0f - amount : 0.0f;
                quad(0, v0, 1, v0 + amount, {0, v0}, {1, v0 + amount});
                return;
            }
            default:
                break;
        }
        // A radial sweep: a fan from the pivot through the square's corners that
        // fall inside the sweep, to the rim where the sweep ends.
        Vector2 pivot;
        float start = 0.0f, sweep = 0.0f;
        RadialSetup(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), pivot, start,
                    sweep);
        // From here angles are counted from the start in the direction of the sweep, so both
        // directions share the same code: a sweep of -180 at amount 0.5 has span 90 and sign -1.
        const float span = std::abs(sweep) * amount;
        const float sign = sweep < 0.0f ? -1.0f : 1.0f;
        // Room for the two ends and the square's four corners.
        float stops[6];
        int n = 0;
        stops[n++] = 0.0f;
        static constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vector2& k : kCorners) {
            const Vector2 d = k - pivot;
            // A pivot on this corner has no direction to it.
            if (glm::length(d) < 1e-4f) continue;
            // For a full circle from the bottom, counter-clockwise at amount 0.5, start is -90 and
            // span 180. The corners on the right lie at 45 and 135 and are kept; those on the
            // left, at 225 and 315, are not. Without a stop at each corner passed, the triangle's
            // straight edge would cut that corner off.
            const float rel = Mathf::Repeat((AngleOf(d) - start) * sign, 360.0f);
            if (rel > 1e-3f && rel < span - 1e-3f) stops[n++] = rel;
        }
        stops[n++] = span;
        // The fan needs its stops in sweep order, but the corners were tested in a fixed order.
        for (int i = 1; i < n; ++i) {  // a handful of stops: insertion order
            for (int j = i; j > 0 && stops[j - 1] > stops[j]; --j)
                std::swap(stops[j - 1], stops[j]);
        }
        const auto rim = [&](float rel) {
            const float a = (start + rel * sign) * Mathf::Deg2Rad;
            return ExitPoint(pivot, {std::cos(a), std::sin(a)});
        };
        // Unit-square positions serve as texture coordinates too, so the picture stays in place as
        // the fill grows.
        const SpriteVertex centre{f.At(pivot.x, pivot.y), pivot, c};
        Vector2 prev = rim(stops[0]);
        for (int i = 1; i < n; ++i) {
            const Vector2 next = rim(stops[i]);
            sprites_.Triangle(centre, {f.At(prev.x, prev.y), prev, c},
                              {f.At(next.x, next.y), next, c});
            prev = next;
        }
        return;
    }

    if (rounded) {
        // Nine slices: the texture's corner quarters stay round at a fixed radius.
        const float w = glm::length(f.xAxis), h = glm::length(f.yAxis);
        if (w < 1e-3f || h < 1e-3f) return;
        const float radius = CornerRadius(w, h, ppu);
        // The radius as a fraction of each side: 24 pixels on a 200 x 100 panel is 0.12 across and
        // 0.24 up, which keeps the corners circular.
        const float bu = radius / w, bv = radius / h;
        const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
        // Each corner slice takes a quarter of the texture. The slices between them have both
        // coordinates at 0.5 along their stretched direction, so they repeat the texture's middle
        // line.
        const float ts[4] = {0, 0.5f, 0.5f, 1};
        // The inside of an opaque panel needs no blending; its rim and corners do.
        const bool opaque = OpaquePanel(image, c);
        if (opaque) {
            sprites_.SetBlend(SpriteBlend::Opaque);
            quad(us[1], vs[1], us[2], vs[2], {ts[1], ts[1]}, {ts[2], ts[2]});
            sprites_.SetBlend(SpriteBlend::Alpha);
        }
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Already drawn above without blending.
                if (opaque && x == 1 && y == 1) continue;
                quad(us[x], vs[y], us[x + 1], vs[y + 1], {ts[x], ts[y]}, {ts[x + 1], ts[y + 1]});
            }
        }
        return;
    }
    // Only an image without a sprite can be opaque here, as rounded ones have returned, so leaving
    // the texture out loses nothing. The blend stays set; each drawing method picks its own first.
    if (OpaquePanel(image, c)) sprites_.SetBlend(SpriteBlend::Opaque);
    quad(0, 0, 1, 1, {0, 0}, {1, 1});
}

void UiRenderer::DrawFocus(const KeyboardNavigation& navigation) {
    const Selectable* s = navigation.focused();
    const RectTransform* rt = s ? RectTransform::Of(s->gameObject()) : nullptr;
    if (!rt) return;
    const KeyboardNavigation::Highlight& look = navigation.highlight();
    Color c = look.color;
    // The frame fades together with the groups its widget sits in.
    c.a *= CanvasGroup::AlphaAt(s->gameObject());
    if (c.a <= 0.002f) return;
    Vector2 corners[4];
    rt->GetScreenCorners(corners);
    const Vector2 xAxis = corners[3] - corners[0], yAxis = corners[1] - corners[0];
    const float w = glm::length(xAxis), h = glm::length(yAxis);
    const float units = rt->rect().width;
    // The lines below divide by all three.
    if (w < 1e-3f || h < 1e-3f || units < 1e-4f) return;
    const float ppu = w / units;
    const Vector2 ex = xAxis / w, ey = yAxis / h;
    const float m = look.margin * ppu, t = look.width * ppu;
    // Four bars around the button, in its own (possibly rotated) frame.
    const auto bar = [&](float x0, float y0, float x1, float y1) {
        const auto at = [&](float x, float y) { return corners[0] + ex * x + ey * y; };
        const Vector2 quad[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        sprites_.Quad(quad, uvs, c);
    };
    sprites_.SetBlend(SpriteBlend::Alpha);
    sprites_.SetTexture(textures_.white());
    // The bottom and top bars include the corners and the side bars fit between them, so a
    // see-through colour is not laid down twice. With w 100, h 40, margin 4 and width 2 the bottom
    // bar spans x -6 to 106 and the left one y -4 to 44.
    bar(-m - t, -m - t, w + m + t, -m);
    bar(-m - t, h + m, w + m + t, h + m + t);
    bar(-m - t, -m, -m, h + m);
    bar(w + m, -m, w + m + t, h + m);
}

// Lines are laid out in canvas units, with y measured up from the bottom of the rect, and turned
// into pixels only when the glyph corners are placed. That way wrapping does not depend on the
// window's size or the widget's rotation.
void UiRenderer::DrawText(const Text& text, const Frame& f, float width, float height,
                          const Color& c, float ppu) {
    const std::string& s = text.text();
    if (s.empty()) return;
    FontAtlas* font = Font(text.font());
    if (!font) return;

    // Line height for a font size of 1; multiplied by the size it gives the distance between
    // baselines.
    const float lineFactor =
        (font->ascent() + font->descent()) / font->bakedSize() * text.lineSpacing();
    // Breaks the text into lines no wider than the rectangle (at spaces where it can).
    const auto layout = [&](float size) {
        lines_.clear();
        const float scale = size / font->bakedSize();
        size_t lineStart = 0, lastSpace = std::string::npos, i = 0;
        float pen = 0.0f, widthAtSpace = 0.0f;
        while (i < s.size()) {
            // Byte offset where this character begins; reading it moves i past it. Lines are
            // stored as byte ranges whose end is not included.
            const size_t at = i;
            const uint32_t cp = FontAtlas::NextCodePoint(s, i);
            if (cp == '\n') {
                lines_.push_back({lineStart, at, pen});
                lineStart = i;
                pen = 0.0f;
                lastSpace = std::string::npos;
                continue;
            }
            const float adv = font->glyph(cp).advance * scale;
            if (cp == ' ') {
                lastSpace = at;
                // Width without the space itself, so a wrapped line is centred or right-aligned by
                // its visible text.
                widthAtSpace = pen;
            } else if (pen + adv > width + 1e-3f && lastSpace != std::string::npos &&
                       width > 0.0f) {
                // The line ends at the last space and reading starts again just after it. With
                // width 35 and every character 10 wide, "ab cd" reaches 40 at the c, so "ab" is
                // stored with width 20 and the next line starts at the c. A single word wider than
                // the rect has no space to break at and runs over the edge.
                lines_.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                i = lineStart;
                pen = 0.0f;
                lastSpace = std::string::npos;
                continue;
            }
            pen += adv;
        }
        // Whatever follows the last break; after a final newline this is an empty line, which
        // still takes up height.
        lines_.push_back({lineStart, s.size(), pen});
    };

    float size = static_cast<float>(text.fontSize());
    if (text.bestFit()) {
        // Tries sizes from the largest down and keeps the first that fits in both directions. Each
        // try wraps again, since the breaks depend on the size; if none fits, the smallest is used
        // and may overflow.
        for (int sz = text.maxSize(); sz >= text.minSize(); --sz) {
            size = static_cast<float>(sz);
            layout(size);
            float widest = 0.0f;
            for (const Line& l : lines_)
                widest = std::max(widest, l.width);
            if (widest <= width + 1e-3f &&
                static_cast<float>(lines_.size()) * size * lineFactor <= height + 1e-3f) {
                break;
            }
        }
    } else {
        layout(size);
    }

    const float scale = size / font->bakedSize();
    const float lineHeight = size * lineFactor;
    const float total = lineHeight * static_cast<float>(lines_.size());
    // The alignment values count row by row, so 4 is row 1, column 1: the middle.
    const int a = static_cast<int>(text.alignment());
    const int row = a / 3,
              column = a % 3;  // row 0 upper, 1 middle, 2 lower; column 0 left, 1 centre, 2 right
    // Height of the text block's upper edge: in a rect 100 high with 40 of text it is 100, 70 or
    // 40.
    const float top = row == 0 ? height : row == 1 ? (height + total) * 0.5f : total;

    const float w = glm::length(f.xAxis), h = glm::length(f.yAxis);
    // A rect with no width or height has no direction to take, so the text runs level and upright.
    const Vector2 ex = w > 1e-6f ? f.xAxis / w : Vector2(1, 0);
    const Vector2 ey = h > 1e-6f ? f.yAxis / h : Vector2(0, 1);
    const auto at = [&](float x, float y) { return f.origin + (ex * x + ey * y) * ppu; };

    sprites_.SetBlend(SpriteBlend::Alpha);
    sprites_.SetTexture(font->texture());
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const float baseline =
            top - font->ascent() * scale * text.lineSpacing() - lineHeight * static_cast<float>(li);
        float pen = column == 0   ? 0.0f
                    : column == 1 ? (width - line.width) * 0.5f
                                  : width - line.width;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t cp = FontAtlas::NextCodePoint(s, i);
            const FontAtlas::Glyph& g = font->glyph(cp);
            // Spaces move the pen but add no quad.
            if (cp != ' ') {
                const float x0 = pen + g.offset0.x * scale, x1 = pen + g.offset1.x * scale;
                // Glyph offsets count downwards from the baseline while the screen's y goes up, so
                // they are subtracted, and offset1 gives the lower edge. The texture coordinates
                // below pair uv1.y with that edge to keep the letters upright.
                const float y0 = baseline - g.offset1.y * scale,
                            y1 = baseline - g.offset0.y * scale;
                const Vector2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
                const Vector2 uvs[4] = {
                    {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, {g.uv0.x, g.uv0.y}};
                sprites_.Quad(corners, uvs, c);
            }
            pen += g.advance * scale;
        }
    }
}

}  // namespace engine
