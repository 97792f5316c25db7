/*
 * Sizes and moves a scroll bar's thumb from the item counts and the content's offset. setup()
 * builds the track and thumb from a layout shared by the bars, derives the margins, then sizes the
 * track before the thumb, whose length depends on it. Later count changes resize the thumb through
 * syncX() and syncY(), and refreshPlacement() follows changes of the parent's key frame. Without
 * the shared layout there is no track or thumb object, but the sizes are still kept as plain
 * numbers.
 */
#include "prg/mn/mnScrbar.h"

#include <new>

namespace {

const mnOpd* gLayout = nullptr;
// Counts the bars whose setup found the layout; when the last of them goes, gLayout is cleared and
// the next bar looks it up afresh.
std::uint32_t gUsers = 0;

// Layout node numbers for one axis; entry 0 serves the vertical bar and entry 1 the horizontal
// one.
struct AxisNodes {
    std::uint32_t bar, track, thumb;
};
// Track slot 0, thumb slot 1 of the bar's key frame.
constexpr AxisNodes kAxes[2] = {{5, 0, 1}, {4, 2, 3}};

}  // namespace

const mnOpd* mnScrbarLayout() { return gLayout; }

mnScrbar::mnScrbar(mnObject* p, std::uint16_t i, std::int32_t a) : mnAnime(p, i), axis(a) {}

mnScrbar::~mnScrbar()
{
    // The track and thumb are children: the node's destruction deletes them.
    if (counted && gUsers > 0 && --gUsers == 0)
        gLayout = nullptr;
}

bool mnScrbar::setupBase()
{
    if (gLayout == nullptr)
        gLayout = mnDataFind("cmn_scrbar");
    // Without the shared layout the bar goes on without a look.
    if (gLayout == nullptr)
        return false;
    const AxisNodes& n = kAxes[axis == 1 ? 1 : 0];
    initFromLayout(gLayout, n.bar);
    mnPlacement trackAt, thumbAt;
    track = mnFlexCreate(this, gLayout, n.track, 0);
    thumb = mnFlexCreate(this, gLayout, n.thumb, 1);
    for (mnFlex* f : {track, thumb})
        if (f != nullptr) {
            // The pieces start without a size; setup() gives them one from the bar's own
            // placement.
            f->sizeFlags = 0;
            f->width = f->height = 0.0f;
        }
    lerpKey(0, &trackAt);
    lerpKey(1, &thumbAt);
    if (track != nullptr)
        track->placement = trackAt;
    if (thumb != nullptr)
        thumb->placement = thumbAt;
    // The thumb's inset from the track's corner counts for both sides: track x 0 and thumb x 4
    // give a margin of 8.
    marginX = (thumbAt.x - trackAt.x) * 2.0f;
    marginY = (thumbAt.y - trackAt.y) * 2.0f;
    if (thumb != nullptr)
        thumb->setDepthOffset(-1.0f);
    return true;
}

void mnScrbar::readContent(mnPlacement* content) const
{
    // The content's slot number comes from the bar's own placement, which must therefore be read
    // from the parent first.
    if (parent != nullptr)
        parent->lerpKey(placement.copied, content);
}

float mnScrbar::share(float trackLength, float margin) const
{
    const float free = trackLength - margin;
    // An empty list gets a full-length thumb instead of a division by zero. Otherwise a track of
    // 200 with margin 8 leaves 192, and 5 visible of 20 gives a thumb of 48.
    if (total <= 0)
        return free;
    return free * float(visibleCount) / float(total);
}

bool mnScrbar::setup()
{
    const bool looks = setupBase();
    if (parent != nullptr)
        parent->lerpKey(id, &placement);
    mnPlacement content;
    readContent(&content);
    if (axis == 1) {
        pitch = content.width;
        // Both counts start equal, so the thumb fills the track and stays hidden until setTotal()
        // or setVisible() makes the total larger.
        total = visibleCount = std::int16_t(content.columns);
    } else {
        pitch = content.height;
        total = visibleCount = std::int16_t(content.rows);
    }
    setTrackWidth(placement.width);
    setTrackHeight(placement.height);
    if (axis == 1) {
        setThumbWidth(share(trackWidth, marginX));
        setThumbHeight(trackHeight - marginY);
    } else {
        setThumbWidth(trackWidth - marginX);
        setThumbHeight(share(trackHeight, marginY));
    }
    if (looks) {
        // Only a bar that found the layout is counted, and the destructor checks the same mark to
        // keep the count balanced.
        ++gUsers;
        counted = 1;
    }
    return true;
}

void mnScrbar::setTotal(std::int16_t n)
{
    // Only the thumb's size follows a new count; its position stays until setThumb() or
    // setOffset() is called again.
    total = n;
    syncX();
    syncY();
}

void mnScrbar::setVisible(std::int16_t n)
{
    visibleCount = n;
    syncX();
    syncY();
}

void mnScrbar::syncX() { setThumbWidth(axis == 1 ? share(trackWidth, marginX) : trackWidth - marginX); }

void mnScrbar::syncY() { setThumbHeight(axis == 1 ? trackHeight - marginY : share(trackHeight, marginY)); }

void mnScrbar::setThumb(float ratio)
{
    if (thumb == nullptr)
        return;
    // The ratio runs over the travel left beside the thumb: track 200, margin 8 and thumb 48 leave
    // 144, so 0.5 moves it by 72. It is not clamped here.
    if (axis == 1)
        thumb->setOffset((trackWidth - marginX - thumbWidth) * ratio, thumb->offset[1], thumb->offset[2],
                         thumb->offset[3]);
    else
        thumb->setOffset(thumb->offset[0], (trackHeight - marginY - thumbHeight) * ratio, thumb->offset[2],
                         thumb->offset[3]);
}

void mnScrbar::setOffset(float contentOffset)
{
    // Content scrolls towards negative offsets: 20 items, 5 visible, at pitch 40 give a range of
    // 600, so -300 becomes 0.5. When everything fits or the pitch is 0, the thumb stays where it
    // is.
    if (total > visibleCount && pitch != 0.0f)
        setThumb(-contentOffset / (float(total - visibleCount) * pitch));
}

void mnScrbar::setPitch(float p)
{
    pitch = p;
    // Keeps refreshPlacement() from replacing this pitch with the layout's.
    pitchFromLayout = 0;
}

void mnScrbar::setTrackWidth(float w)
{
    if (track == nullptr) {
        trackWidth = w;
        return;
    }
    track->setWidth(w);
    // The size is read back from the piece, so later sums use what it really holds.
    trackWidth = track->width;
}

void mnScrbar::setTrackHeight(float h)
{
    if (track == nullptr) {
        trackHeight = h;
        return;
    }
    track->setHeight(h);
    trackHeight = track->height;
}

void mnScrbar::setThumbWidth(float w)
{
    if (thumb == nullptr) {
        thumbWidth = w;
        return;
    }
    thumb->setWidth(w);
    thumbWidth = thumb->width;
}

void mnScrbar::setThumbHeight(float h)
{
    if (thumb == nullptr) {
        thumbHeight = h;
        return;
    }
    thumb->setHeight(h);
    thumbHeight = thumb->height;
}

void mnScrbar::refreshPlacement()
{
    if (thumb != nullptr)
        thumb->visible = total > visibleCount ? 1 : 0;
    if ((flags & 1) && track != nullptr)
        track->visible = 1;
    if (parent != nullptr && !parent->drawn)
        drawn = 0;
    if (id == 0xFFFF)
        return;
    if ((dirty & 8) && parent != nullptr) {
        parent->lerpKey(id, &placement);
        mnPlacement content;
        readContent(&content);
        if (pitchFromLayout)
            pitch = axis == 1 ? content.width : content.height;
        // A cleared size bit keeps a track size set by hand; after a change the thumb must be
        // fitted again.
        if (sizeFlags & 1) {
            setTrackWidth(placement.width);
            syncX();
        }
        if (sizeFlags & 2) {
            setTrackHeight(placement.height);
            syncY();
        }
    }
    if (placement.visible == 0)
        drawn = 0;
}

mnScrbar* mnScrbarCreate(mnObject* parent, std::uint16_t id, std::int32_t axis)
{
    if (axis != 0 && axis != 1)
        return nullptr;
    auto* b = new (std::nothrow) mnScrbar(parent, id, axis);
    if (b == nullptr)
        return nullptr;
    mnObjectAttach(b, parent);
    // The result can be ignored, as a bar without a look still works.
    b->setup();
    return b;
}
