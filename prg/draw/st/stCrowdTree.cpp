// The crowd's quad tree: a stand's box with at most four children (the
// lower and upper halves of its two halves along the longer ground axis),
// each group in the smallest box that holds its four corners; and the
// camera tests the crowd culls with.
#include "zq/zqCameraView.h"
#include "prg/draw/st/stCrowd.h"

namespace {

// Row-vector product: the point times the upper three rows, with row 3 as the translation. All the
// plane tests below work on these view-space points.
zqVec4 toView(const zqMatrix& m, float x, float y, float z)
{
    return {x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
            x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
            x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2], 1.0f};
}

// A point exactly on the plane gives 0 and counts as inside, so a box that only touches the
// window's edge is kept.
bool outside(const zqVec4& plane, const zqVec4& p)
{
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w * p.w < 0.0f;
}

// Plane k of the view. A mirrored window (its left edge right of its right
// edge) has its side planes facing out: they are turned round, so a box is
// culled alike through either window.
zqVec4 planeOf(cameraView& camera, int k)
{
    zqVec4 pl = camera.plane(cameraView::Plane(k));
    const bool flip = ((k == cameraView::kLeft || k == cameraView::kRight) && camera.left > camera.right) ||
                      ((k == cameraView::kBottom || k == cameraView::kTop) && camera.bottom > camera.top);
    if (flip)
        pl = {-pl.x, -pl.y, -pl.z, -pl.w};
    return pl;
}

// True when every point lies outside one plane of [first, last).
bool allOutsideOne(cameraView& camera, const zqVec4* points, std::uint32_t n, int first, int last)
{
    // One single plane must reject every point. A box near a corner of the view can lie outside it
    // with its points split between two planes; it is then reported as not outside, so the test
    // may keep too much but does not cull a box that can be seen. With n at 0 the first plane
    // already answers true.
    for (int k = first; k < last; ++k) {
        const zqVec4 pl = planeOf(camera, k);
        bool all = true;
        for (std::uint32_t i = 0; i < n && all; ++i)
            all = outside(pl, points[i]);
        if (all)
            return true;
    }
    return false;
}

void freeNode(stQuadTreeNode* n)
{
    if (n == nullptr)
        return;
    for (stQuadTreeNode* c : n->children)
        freeNode(c);
    delete n;
}

}  // namespace

// The bits of i choose the sign of the half size on x, y and z, so i = 5 is the corner at +x, -y,
// +z. Mode 2 starts at plane 2 and so leaves planes 0 and 1 untested; any other mode tests all
// six.
bool stAudiBoxVisible(cameraView& camera, const float c[3], const float h[3], std::int32_t mode)
{
    const zqMatrix& view = camera.getView();
    zqVec4 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = toView(view, c[0] + ((i & 1) ? h[0] : -h[0]), c[1] + ((i & 2) ? h[1] : -h[1]),
                            c[2] + ((i & 4) ? h[2] : -h[2]));
    return !allOutsideOne(camera, corners, 8, mode == 2 ? 2 : 0, 6);
}

bool stAudiPointsOutside(cameraView& camera, const zqVec3* points, std::uint32_t n)
{
    const zqMatrix& view = camera.getView();
    zqVec4 p[8];
    // The local array holds eight points, so further ones are ignored rather than written past its
    // end.
    if (n > 8)
        n = 8;
    for (std::uint32_t i = 0; i < n; ++i)
        p[i] = toView(view, points[i].x, points[i].y, points[i].z);
    return allOutsideOne(camera, p, n, 0, 6);
}

// The tree and its root start with the same box. The caller owns the result and gives it back
// through destroy, which also frees the nodes. The stand's base kind fixes which planes cull uses
// for the tree's whole life.
stQuadTree* stQuadTree::create(const float c[3], const float h[3], std::int32_t standIndex)
{
    auto* t = new stQuadTree();
    for (int k = 0; k < 3; ++k) {
        t->centre[k] = c[k];
        t->halfSize[k] = h[k];
    }
    t->testMode = stAudiCrowd::baseKindOf(standIndex) == 0 ? 0 : 2;
    t->root = new stQuadTreeNode();
    for (int k = 0; k < 3; ++k) {
        t->root->centre[k] = c[k];
        t->root->halfSize[k] = h[k];
    }
    return t;
}

void stQuadTree::destroy(stQuadTree* t)
{
    if (t == nullptr)
        return;
    freeNode(t->root);
    delete t;
}

// Walks down from the root while some child box holds all four corners of the item, and links the
// item into the last node reached. An item is chained through its own next pointer, so it can be
// in one list only. One that crosses a split, or sticks out of the root's box, stays where it is.
void stQuadTree::insert(stQuadItem* item)
{
    stQuadTreeNode* node = root;
    for (;;) {
        if (node->depth + 1 >= levels) {
            item->next = node->items;
            node->items = item;
            return;
        }
        // Works out to 1 / (2 << depth): 0.5 below the root, 0.25 one level further. It scales the
        // tree's half sizes, not the node's, so the longer ground axis is the same at each depth.
        // With half sizes 40, 8, 10 the root's children get 20, 4, 10: x and y are halved and z is
        // kept.
        const float scale = 2.0f * (1.0f / float(2 << node->depth)) * 0.5f;
        const float ch[3] = {halfSize[0] * scale, halfSize[1] * scale, halfSize[2] * scale};
        stQuadTreeNode* next = nullptr;
        for (int v = 0; v < 2 && next == nullptr; ++v)
            for (int hs = 0; hs < 2 && next == nullptr; ++hs) {
                const float sign = hs == 0 ? -1.0f : 1.0f;
                float bc[3], bh[3];
                if (ch[2] < ch[0]) {
                    bc[0] = node->centre[0] + sign * ch[0];
                    bc[2] = node->centre[2];
                    bh[0] = ch[0];
                    bh[2] = node->halfSize[2];
                } else {
                    bc[0] = node->centre[0];
                    bc[2] = node->centre[2] + sign * ch[2];
                    bh[0] = node->halfSize[0];
                    bh[2] = ch[2];
                }
                bh[1] = ch[1];
                bc[1] = v == 0 ? node->centre[1] + ch[1] : node->centre[1] - ch[1];
                bool inside = true;
                // Both ends are inclusive, so an item touching a border still fits. If two
                // children would hold it, the first in loop order wins: greater y before smaller,
                // then the negative side before the positive.
                for (int k = 0; k < 4 && inside; ++k)
                    for (int a = 0; a < 3 && inside; ++a)
                        inside = bc[a] - bh[a] <= item->corners[k][a] && item->corners[k][a] <= bc[a] + bh[a];
                if (!inside)
                    continue;
                const int slot = hs + 2 * v;
                // Children are made only when an item needs them, so a null slot means that
                // nothing lies there.
                if (node->children[slot] == nullptr) {
                    auto* c = new stQuadTreeNode();
                    c->parent = node;
                    for (int a = 0; a < 3; ++a) {
                        c->centre[a] = bc[a];
                        c->halfSize[a] = bh[a];
                    }
                    c->depth = node->depth + 1;
                    node->children[slot] = c;
                }
                next = node->children[slot];
            }
        if (next == nullptr) {
            item->next = node->items;
            node->items = item;
            return;
        }
        node = next;
    }
}

// Returns how many visible nodes hold items: a root with its own items and two visible children
// give 3. Only the root and its direct children are visited, so a tree with more levels would need
// this to descend further.
std::int32_t stQuadTree::cull(cameraView& camera)
{
    root->visible = stAudiBoxVisible(camera, root->centre, root->halfSize, testMode) ? 1 : 0;
    std::int32_t count = root->visible != 0 && root->items != nullptr ? 1 : 0;
    for (stQuadTreeNode* c : root->children) {
        if (c == nullptr)
            continue;
        // Each child's box lies within the root's, so a culled root settles them without a test.
        // The flags must still be cleared, or the last camera's would remain.
        if (root->visible == 0) {
            c->visible = 0;
            continue;
        }
        c->visible = stAudiBoxVisible(camera, c->centre, c->halfSize, testMode) ? 1 : 0;
        count += c->visible;
    }
    return count;
}
