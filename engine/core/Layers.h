// Layers: the names of the 32 object layers, and layer masks. The engine
// defines the standard ones; the game defines its own ("TrafficCar",
// "TrafficCarVolume", ...) at start-up from its settings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    static void Define(int layer, std::string name);
    /// -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    /// Mask with the bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
    }
    static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace engine
