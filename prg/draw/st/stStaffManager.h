#pragma once
// The stadium's staff set: the holder of the staff renderer and of six
// random look choices that make each match's staff look different.
#include <cstdint>

class stCore;
class stStaffRender;

class stStaffManager {
public:
    stStaffManager() = default;
    ~stStaffManager();
    stStaffManager(const stStaffManager&) = delete;
    stStaffManager& operator=(const stStaffManager&) = delete;

    // Six draws of the staff generator: looks 0 and 1 modulo 3, look 2
    // masked with 3, looks 3 to 5 masked with 1.
    void chooseLooks();
    std::uint16_t look(std::uint32_t i) const { return i < 6 ? looks[i] : 0; }
    // The renderer, initialised with looks 0 to 2 as its three alternate
    // billboard kinds.
    void createRenderer(stCore* core);
    void placeStaff(std::int32_t sceneType);
    // Kind 1 -> variant 2, 2 -> 1, 3 -> 0, any other -> 3 (the renderer's
    // form).
    static std::int32_t variantFor(std::uint32_t kind);
    void setStaffKind(std::uint32_t kind);
    void setActive(std::uint32_t value);

    stStaffRender* renderer = nullptr;
    std::uint16_t looks[6] = {};
};
