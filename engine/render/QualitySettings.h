// QualitySettings: the graphics quality levels and the one in use. The
// settings screen selects a level by number; the renderer reads shadows, the
// particle budget and the draw distance from it. One object, made by whoever
// builds the engine (the app, a test fixture), reached through the static
// functions while it lives; without one the level reads 0 and setting it does
// nothing.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    /// Whether lights that ask for shadows cast them.
    bool shadows = false;
    /// Shadows are drawn for casters this close to the camera.
    float shadowDistance = 40.0f;
    /// Fraction of each particle system's particles that are drawn, 0..1.
    float particleBudget = 1.0f;
    /// Nothing further from the camera is drawn (the camera's far plane, if nearer, wins).
    float drawDistance = 400.0f;
    /// Lights per frame that light surfaces, besides the sun.
    int maxLights = 4;
    /// Smooths the stair-steps of edges (rails, far lane marks) with a filter over
    /// the finished picture of the window's camera.
    bool antiAliasing = false;
};

class QualitySettings {
public:
    /// Three levels, low to high: "Low", "Medium", "High"; the highest is in use.
    QualitySettings();
    explicit QualitySettings(std::vector<QualityLevel> levels, int initialLevel);
    ~QualitySettings();
    QualitySettings(const QualitySettings&) = delete;
    QualitySettings& operator=(const QualitySettings&) = delete;

    static QualitySettings* Current();

    static int GetQualityLevel();
    /// Levels outside the table are clamped to it.
    static void SetQualityLevel(int level);
    static int levelCount();
    /// The level in use (a default level when there is no QualitySettings).
    static const QualityLevel& current();
    static std::vector<std::string> names();
    /// The player's choice of the edge filter at every level (the desktop options'
    /// SMOOTH EDGES), beside the levels' own.
    static void SetSmoothEdges(bool on);
    /// Whether the window's picture is filtered: the level has it or the player asked.
    static bool antiAliased();

    const std::vector<QualityLevel>& levels() const { return levels_; }

private:
    static QualitySettings* current_;
    QualitySettings* previous_ = nullptr;
    std::vector<QualityLevel> levels_;
    int level_ = 0;
    bool smoothEdges_ = false;
};

}  // namespace engine
