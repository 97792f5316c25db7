#pragma once
// The pop-up sub-menu beside the field (what the large field's position
// editor needs of it: it owns one and tells it where the pop-up goes).
#include <cstdint>

class formSubMenu {
public:
    using PlaceFn = void (*)(void* context, std::int32_t menuId, float rect[4]);
    virtual ~formSubMenu() = default;

    PlaceFn place = nullptr;
    void* placeContext = nullptr;
};

// A sub-menu controller with all fields zero and no window.
formSubMenu* formSubMenuCreate();
