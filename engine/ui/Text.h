// Text: a UI graphic showing a string in a named font at a size, aligned in
// its rectangle; with best fit the renderer shrinks the size (down to
// minSize) until the string fits. HUD code rewrites texts every frame, so
// SetText and SetNumber reuse the string's buffer instead of allocating.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view s);
    /// Shows `value` in a number format ("F0", "N2", "D2", "#.#"; see NumberFormat).
    void SetNumber(double value, std::string_view format);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    /// The font's name; empty means the renderer's default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string_view name) { font_.assign(name); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool v) { bestFit_ = v; }
    int minSize() const { return minSize_; }
    int maxSize() const { return maxSize_; }
    /// The best-fit range of font sizes.
    void SetBestFitRange(int minSize, int maxSize);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { lineSpacing_ = v; }

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float lineSpacing_ = 1.0f;
};

}  // namespace engine
