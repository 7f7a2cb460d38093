#include "engine/ui/FocusPanel.h"

#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

void FocusPanel::SetDefaultSelected(std::initializer_list<Selectable*> inOrder) {
    defaults_.clear();
    for (Selectable* s : inOrder)
        if (s) defaults_.emplace_back(s);
}

void FocusPanel::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->navigation().Register(*this);
}

void FocusPanel::OnDisable() {
    // The next time the panel appears its focus starts on the default again.
    focused_.reset();
    movedByPlayer_ = false;
    if (UISystem* ui = UISystem::Current()) ui->navigation().Unregister(*this);
}

}  // namespace engine
