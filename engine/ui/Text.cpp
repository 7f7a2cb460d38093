#include "engine/ui/Text.h"

#include "engine/ui/NumberFormat.h"

namespace engine {

// Out of line: inlined into callers with a literal, GCC 12 reports a false overlap in
// the string's copy at -O2.
void Text::SetText(std::string_view s) {
    text_.assign(s);
}

void Text::SetNumber(double value, std::string_view format) {
    NumberFormat::Format(value, format, text_);
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    minSize_ = minSize < 1 ? 1 : minSize;
    maxSize_ = maxSize < minSize_ ? minSize_ : maxSize;
}

}  // namespace engine
