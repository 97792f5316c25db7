#pragma once
// Scroll bars: a track and a thumb (two stretchable frames of the shared
// layout "cmn_scrbar") showing which part of a longer grid is visible. The
// bar reads the size of the scrolled content from the slot of its parent
// that its own slot names, and the lists that fill that slot keep its total
// in step.
#include <cstdint>

#include "prg/mn/mnFlex.h"
#include "prg/mn/mnNode.h"

class mnScrbar : public mnAnime {
public:
    mnScrbar(mnObject* parent, std::uint16_t id, std::int32_t axis);
    ~mnScrbar() override;
    void refreshPlacement() override;

    // The track and thumb from the shared layout, and the margins.
    bool setupBase();
    // setupBase, then the content slot's pitch and counts and the sizes.
    bool setup();
    void setTotal(std::int16_t n);
    void setVisible(std::int16_t n);
    void syncX();
    void syncY();
    void setThumb(float ratio);
    using mnObject::setOffset;
    // A list scrolled down has a negative content offset.
    void setOffset(float contentOffset);
    void setPitch(float p);
    void setTrackWidth(float w);
    void setTrackHeight(float h);
    void setThumbWidth(float w);
    void setThumbHeight(float h);

    mnFlex* track = nullptr;
    mnFlex* thumb = nullptr;
    float trackWidth = 0.0f, trackHeight = 0.0f, thumbWidth = 0.0f, thumbHeight = 0.0f;
    float marginX = 0.0f, marginY = 0.0f;
    std::int32_t axis;
    float spare = 0.0f;
    float pitch = 0.0f;
    std::uint8_t pitchFromLayout = 1;
    std::int16_t total = 0;
    std::int16_t visibleCount = 0;
    // Bit 0 (set by the owner): the track stays shown when nothing scrolls.
    std::uint8_t flags = 0;
    std::uint8_t counted = 0;

private:
    // The thumb's length along the axis: the visible share of the track.
    // A total of 0 (nothing to scroll) gives the whole track.
    float share(float trackLength, float margin) const;
    void readContent(mnPlacement* content) const;
};

// Axis 0 vertical, 1 horizontal; any other axis makes no bar (null).
mnScrbar* mnScrbarCreate(mnObject* parent, std::uint16_t id, std::int32_t axis);
const mnOpd* mnScrbarLayout();
