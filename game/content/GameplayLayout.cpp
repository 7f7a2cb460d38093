/*
 * Looks up a widget's layout by name; unlisted names share one constant default.
 */
#include "game/content/GameplayLayout.h"

namespace game {

const WidgetLayout& GameplayLayout::Widget(std::string_view name) const {
    static const WidgetLayout kDefault{};
    auto it = widgets.find(name);
    return it == widgets.end() ? kDefault : it->second;
}

}  // namespace game
