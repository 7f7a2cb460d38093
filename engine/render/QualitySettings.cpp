#include "engine/render/QualitySettings.h"

#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

QualitySettings* QualitySettings::current_ = nullptr;

namespace {
// Low keeps the frame cheap on software and phone GPUs: no shadows, a quarter
// of the rain, a short view; High is the desktop look.
std::vector<QualityLevel> DefaultLevels() {
    return {
        {.name = "Low",
         .shadows = false,
         .shadowDistance = 0.0f,
         .particleBudget = 0.25f,
         .drawDistance = 200.0f,
         .maxLights = 2},
        {.name = "Medium",
         .shadows = false,
         .shadowDistance = 30.0f,
         .particleBudget = 0.6f,
         .drawDistance = 300.0f,
         .maxLights = 4},
        {.name = "High",
         .shadows = true,
         .shadowDistance = 50.0f,
         .particleBudget = 1.0f,
         .drawDistance = 450.0f,
         .maxLights = 8,
         // The edge filter is a pass over every pixel, which costs a software GPU
         // about half the rest of the frame (docs/PERFORMANCE.md), so it waits for a
         // setting that asks.
         .antiAliasing = false},
    };
}
}  // namespace

QualitySettings::QualitySettings() : QualitySettings(DefaultLevels(), 2) {}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels, int initialLevel)
    : previous_(current_), levels_(std::move(levels)) {
    if (levels_.empty()) levels_.push_back({.name = "Default"});
    level_ = Mathf::Clamp(initialLevel, 0, static_cast<int>(levels_.size()) - 1);
    current_ = this;
}

QualitySettings::~QualitySettings() {
    if (current_ == this) current_ = previous_;
}

QualitySettings* QualitySettings::Current() {
    return current_;
}

int QualitySettings::GetQualityLevel() {
    return current_ ? current_->level_ : 0;
}

void QualitySettings::SetQualityLevel(int level) {
    if (!current_) return;
    current_->level_ = Mathf::Clamp(level, 0, static_cast<int>(current_->levels_.size()) - 1);
}

int QualitySettings::levelCount() {
    return current_ ? static_cast<int>(current_->levels_.size()) : 1;
}

const QualityLevel& QualitySettings::current() {
    static const QualityLevel kFallback{.name = "Default"};
    return current_ ? current_->levels_[static_cast<size_t>(current_->level_)] : kFallback;
}

void QualitySettings::SetSmoothEdges(bool on) {
    if (current_) current_->smoothEdges_ = on;
}

bool QualitySettings::antiAliased() {
    return current().antiAliasing || (current_ && current_->smoothEdges_);
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    if (!current_) return {"Default"};
    for (const auto& l : current_->levels_)
        out.push_back(l.name);
    return out;
}

}  // namespace engine
