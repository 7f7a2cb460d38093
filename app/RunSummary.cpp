/*
 * Builds a run's closing report: one line of clock, scene and state-hash figures, then whatever
 * the registered sources append. Sources are shared by the whole process and stay registered until
 * ClearSources, so what they capture must live as long.
 */
#include "app/RunSummary.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace app {
namespace {

// Built on first use, so a source can be added even during static initialisation.
std::vector<std::function<void(std::vector<std::string>&)>>& Sources() {
    static std::vector<std::function<void(std::vector<std::string>&)>> sources;
    return sources;
}

struct Fnv {
    uint64_t h = 1469598103934665603ULL;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            // Mixing before multiplying makes byte order count: "ab" and "ba" hash differently.
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    void Milli(float v) {
        // Rounding to thousandths hides tiny float differences: 1.2336 and 1.2344 both become
        // 1234.
        Int(static_cast<int64_t>(std::llround(static_cast<double>(v) * 1000.0)));
    }
};

}  // namespace

// Scene and object order affect the result too, since everything runs through one hash. Placement
// means local position; rotation and scale take no part.
uint64_t RunSummary::StateHash() {
    Fnv f;
    for (engine::Scene* scene : engine::World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->CompareTag(kDriverTag)) continue;
            f.Bytes(go->name().data(), go->name().size());
            f.Int(go->activeSelf() ? 1 : 0);
            const engine::Vector3 p = go->transform().localPosition();
            f.Milli(p.x);
            f.Milli(p.y);
            f.Milli(p.z);
        }
    }
    return f.h;
}

std::vector<std::string> RunSummary::Lines(uint64_t startFrame) {
    engine::Runtime& rt = engine::Runtime::Current();
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "frames %llu, time %.3f s (scaled %.3f s), scene %d, objects %d, state %016llx",
                  static_cast<unsigned long long>(rt.clock().frameCount - startFrame),
                  rt.clock().unscaledTime, rt.clock().time, rt.activeScene().buildIndex(),
                  rt.activeScene().objectCount() + rt.keptScene().objectCount(),
                  static_cast<unsigned long long>(StateHash()));
    std::vector<std::string> lines{buf};
    // Sources run in the order they were added, and each receives the lines gathered so far.
    for (auto& source : Sources())
        source(lines);
    return lines;
}

void RunSummary::AddSource(std::function<void(std::vector<std::string>&)> source) {
    Sources().push_back(std::move(source));
}

void RunSummary::ClearSources() {
    Sources().clear();
}

}  // namespace app
