#include "engine/ui/Text.h"

#include "engine/ui/NumberFormat.h"

namespace engine {

void Text::SetNumber(double value, std::string_view format) {
    NumberFormat::Format(value, format, text_);
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    minSize_ = minSize < 1 ? 1 : minSize;
    maxSize_ = maxSize < minSize_ ? minSize_ : maxSize;
}

}  // namespace engine
