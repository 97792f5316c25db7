#pragma once
// Stretchable frame node: a key-frame node whose shape (one quad, a
// horizontal or vertical three-piece bar, or a nine-piece frame) is
// stretched to any width and height while its borders keep their designed
// size. The borders come from the key frame's shape; width and height
// never go below the sum of the borders.
#include <array>
#include <cstdint>
#include <vector>

#include "prg/mn/mnNode.h"

class mnFlex : public mnAnime {
public:
    using mnAnime::mnAnime;

    void setKey(std::uint32_t index) override;
    void applyKey() override;
    void setWidth(float w);
    void setHeight(float h);

    // Mesh kinds: 0 nine pieces (3 x 8 vertices), 1 horizontal bar (1 x 8),
    // 2 vertical bar (3 x 4), 3 one quad (1 x 4).
    static std::int32_t meshKindOf(const mnKeyRec& key);
    static std::uint32_t meshSize(std::int32_t kind);

    std::vector<std::array<float, 4>> mesh;
    float width = 0.0f;
    float height = 0.0f;
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    std::int32_t meshKind = 0;
};

mnFlex* mnFlexCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id);
