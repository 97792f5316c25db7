/*
 * Turns a camera, or an eye and window set directly, into view and projection matrices and culling
 * planes. Setters store values and raise dirty flags; update rebuilds what is stale, and the
 * getters, publishers and visibility tests call it first. View space looks along negative z, and
 * the planes lie in that space with their positive side inside.
 */
#include "zq/zqCameraView.h"

#include <algorithm>
#include <cmath>

#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"

cameraView* cameraViewCurrent = nullptr;

namespace {

float tanF(float x)
{
    return static_cast<float>(std::tan(static_cast<double>(x)));
}

zqVec3 sub(const zqVec3& a, const zqVec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float dot3(const zqVec3& a, const zqVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

zqVec3 normalise(const zqVec3& v)
{
    const float len = zqSqrtf(dot3(v, v));
    if (len == 0.0f)
        return v;
    return {v.x / len, v.y / len, v.z / len};
}

zqVec3 cross(const zqVec3& a, const zqVec3& b)
{
    zqVec3 out;
    zqVec3Cross(&a, &b, &out);
    return out;
}

// Row vector times matrix. With w = 0 the translation drops out, which the box and stick tests use
// for edges.
zqVec4 transform(const zqVec4& v, const zqMatrix& m)
{
    zqVec4 r;
    r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
    r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
    r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
    r.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
    return r;
}

float dot4(const zqVec4& a, const zqVec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The normal (a, b, c) to unit length; d stays.
zqVec4 sidePlane(float a, float b, float c)
{
    const zqVec3 n = normalise({a, b, c});
    return {n.x, n.y, n.z, 0.0f};
}

zqVec4 add4(const zqVec4& a, const zqVec4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

zqVec4 sub4(const zqVec4& a, const zqVec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

zqVec4 scale4(const zqVec4& a, float s)
{
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}

}  // namespace

cameraView::cameraView()
{
    zqMatrixIdentity(&view);
}

cameraView::~cameraView()
{
    // Otherwise the global pointer would outlive the view it points to.
    if (cameraViewCurrent == this)
        cameraViewCurrent = nullptr;
}

void cameraView::setCamera(const camera& c, float aspect)
{
    cam.copy(c);
    nearDistance = c.nearDistance;
    farDistance = c.farDistance;
    projectionDirty = 1;
    if (c.fov < 0.0f) {
        const float hw = c.orthoWidth * 0.5f;
        const float hh = c.orthoHeight * 0.5f;
        setOrtho(c.centreX - hw, c.centreX + hw, c.centreY - hh, c.centreY + hh);
    } else {
        setPerspective(c.fov, aspect, c.centreX, c.centreY);
    }
    // Called on the copy, as it can fill caches and c is const. Row 1 is the up axis and carries
    // the roll into the view matrix.
    const zqMatrix& world = cam.getWorldMatrix();
    const zqVec3 upRow{world.m[1][0], world.m[1][1], world.m[1][2]};
    const zqVec3 p = cam.position;
    zqVec3 t;
    // Aiming one direction length ahead keeps eye and target apart when distance is 0; update
    // needs their difference as the view axis.
    if (cam.distance < 1.0f)
        t = {p.x + cam.direction.x, p.y + cam.direction.y, p.z + cam.direction.z};
    else
        t = cam.getTarget();
    setEyeTargetUp(t, p, upRow);
    testPlanesDirty = 1;
}

// Describes the frustum as a window at distance 1. w is already the half width: 90 degrees and
// aspect 4/3 give h = 2, w = 1.333 and a window of -1.333..1.333 by -1..1. A non-zero centre makes
// the frustum off-axis.
void cameraView::setPerspective(float fovY, float aspect, float cx, float cy)
{
    projDistance = 1.0f;
    const float h = 2.0f * tanF(fovY * 0.5f);
    const float w = h * aspect * 0.5f;
    left = cx - w;
    right = cx + w;
    bottom = cy - h * 0.5f;
    top = cy + h * 0.5f;
    windowWidth = right - left;
    windowHeight = top - bottom;
    projectionDirty = 1;
}

void cameraView::setOrtho(float l, float r, float b, float t)
{
    // A distance that is not positive marks the window as orthographic; update and projectScale
    // test its sign.
    setWindow(-1.0f, l, r, b, t);
}

void cameraView::setWindow(float d, float l, float r, float b, float t)
{
    projDistance = d;
    left = l;
    right = r;
    bottom = b;
    top = t;
    windowWidth = r - l;
    windowHeight = t - b;
    projectionDirty = 1;
}

void cameraView::setNear(float n)
{
    nearDistance = n;
    projectionDirty = 1;
}

void cameraView::setFar(float f)
{
    farDistance = f;
    projectionDirty = 1;
}

void cameraView::setEyeTargetUp(const zqVec3& targetPoint, const zqVec3& eyePoint,
                                const zqVec3& upVector)
{
    eye = eyePoint;
    target = targetPoint;
    up = normalise(upVector);
    viewDirty = 1;
}

void cameraView::setEye(const zqVec3& v)
{
    eye = v;
    viewDirty = 1;
}

void cameraView::resetTarget()
{
    target = {0.0f, 0.0f, 0.0f};
    viewDirty = 1;
}

void cameraView::resetUp()
{
    up = {0.0f, 1.0f, 0.0f};
    viewDirty = 1;
}

void cameraView::update()
{
    const bool wasDirty = viewDirty != 0 || projectionDirty != 0;
    if (viewDirty != 0) {
        // f points from target to eye, which puts visible points at negative z. The second cross
        // product makes u perpendicular even if up leans, provided up is not parallel to f.
        const zqVec3 f = normalise(sub(eye, target));
        const zqVec3 r = normalise(cross(up, f));
        const zqVec3 u = normalise(cross(f, r));
        zqMatrixSet(&view, r.x, u.x, f.x, 0.0f,
                    r.y, u.y, f.y, 0.0f,
                    r.z, u.z, f.z, 0.0f,
                    -dot3(eye, r), -dot3(eye, u), -dot3(eye, f), 1.0f);
        if (zqMatrixInverse(&invView, &view) == nullptr)
            zqMatrixIdentity(&invView);
    }
    if (projectionDirty != 0) {
        const float d = projDistance;
        const float l = left, r = right, b = bottom, t = top;
        const float n = nearDistance, f = farDistance;
        // In perspective, a far distance of zero or less means no far limit, and the depth terms
        // take their values for an infinite far.
        const bool noFar = f <= 0.0f;
        zqMatrix p{};
        zqMatrix gl{};
        zqMatrix dx{};
        // The three matrices differ in depth from near to far: projection runs from +1 to -1,
        // projectionGL from -1 to +1, projectionD3D from 0 to 1. For perspective with n = 1 and f
        // = 3, projection has depth terms 2 and 3: z = -1 gives 1 over w = 1, z = -3 gives -3 over
        // w = 3.
        if (d > 0.0f) {
            p.m[0][0] = 2.0f * d / (r - l);
            p.m[1][1] = 2.0f * d / (t - b);
            p.m[2][0] = (r + l) / (r - l);
            p.m[2][1] = (t + b) / (t - b);
            p.m[2][3] = -1.0f;
            gl = p;
            dx = p;
            if (noFar) {
                p.m[2][2] = 1.0f;
                p.m[3][2] = 2.0f * n;
                gl.m[2][2] = -1.0f;
                gl.m[3][2] = -2.0f * n;
                dx.m[2][2] = -1.0f;
                dx.m[3][2] = -n;
            } else {
                p.m[2][2] = (f + n) / (f - n);
                p.m[3][2] = 2.0f * f * n / (f - n);
                gl.m[2][2] = -(n + f) / (f - n);
                gl.m[3][2] = -2.0f * f * n / (f - n);
                dx.m[2][2] = -f / (f - n);
                dx.m[3][2] = -n * f / (f - n);
            }
            planes[kNear] = {0.0f, 0.0f, -1.0f, -n};
            // An all-zero plane puts each point at distance 0, so it does not reject a sphere of
            // positive radius.
            planes[kFar] = noFar ? zqVec4{0.0f, 0.0f, 0.0f, 0.0f} : zqVec4{0.0f, 0.0f, 1.0f, f};
            // Side planes pass through the eye and a window edge: at x = l, z = -d the left one
            // gives d * l - l * d = 0.
            planes[kLeft] = sidePlane(d, 0.0f, l);
            planes[kRight] = sidePlane(-d, 0.0f, -r);
            planes[kBottom] = sidePlane(0.0f, d, b);
            planes[kTop] = sidePlane(0.0f, -d, -t);
        } else {
            p.m[0][0] = 2.0f / (r - l);
            p.m[1][1] = 2.0f / (t - b);
            p.m[2][2] = 2.0f / (f - n);
            p.m[3][0] = (r + l) / (r - l);
            p.m[3][1] = (t + b) / (t - b);
            p.m[3][2] = (f + n) / (f - n);
            p.m[3][3] = 1.0f;
            gl = p;
            gl.m[2][2] = -2.0f / (f - n);
            gl.m[3][2] = -(n + f) / (f - n);
            dx = p;
            dx.m[2][2] = -1.0f / (f - n);
            dx.m[3][2] = -n / (f - n);
            planes[kNear] = {0.0f, 0.0f, -1.0f, -n};
            planes[kFar] = {0.0f, 0.0f, 1.0f, f};
            planes[kLeft] = {1.0f, 0.0f, 0.0f, -l};
            planes[kRight] = {-1.0f, 0.0f, 0.0f, r};
            planes[kBottom] = {0.0f, 1.0f, 0.0f, -b};
            planes[kTop] = {0.0f, -1.0f, 0.0f, t};
        }
        projection = p;
        projectionGL = gl;
        projectionD3D = dx;
        if (zqMatrixInverse(&invProjection, &projection) == nullptr)
            invProjection = zqMatrix{};
        // The tests' copy of the planes follows a projection set directly,
        // not only one set through setCamera.
        testPlanesDirty = 1;
    }
    // Both products need the view and the projection, so either flag rebuilds them. The inverse
    // multiplies in the opposite order.
    if (wasDirty) {
        zqMatrixMultiply(&viewProjection, &view, &projection);
        zqMatrixMultiply(&invViewProjection, &invProjection, &invView);
        viewDirty = 0;
        projectionDirty = 0;
    }
}

// The reference points into this object, so a later rebuild changes what it shows; the matrix
// getters below behave the same.
const zqVec4& cameraView::plane(Plane p)
{
    update();
    return planes[p];
}

const zqMatrix& cameraView::getViewProjection()
{
    update();
    return viewProjection;
}

const zqMatrix& cameraView::getProjection()
{
    update();
    return projection;
}

const zqMatrix& cameraView::getInvView()
{
    update();
    return invView;
}

const zqMatrix& cameraView::getView()
{
    update();
    return view;
}

const zqMatrix& cameraView::getProjectionD3D()
{
    update();
    return projectionD3D;
}

void cameraView::publish()
{
    publishView();
    publishProjection();
}

void cameraView::publishView()
{
    update();
    zqGpuSetView(&view);
}

void cameraView::publishProjection()
{
    update();
    // The GPU gets the variant with depth 0 to 1, not the one getProjection returns.
    zqGpuSetProjection(&projectionD3D);
}

// The share of the window height that a length x covers at depth 1: a 90 degree view is 2 high
// there, so x = 1 gives 0.5. Orthographic views answer -1.
float cameraView::projectScale(float x) const
{
    if (projDistance > 0.0f)
        return projDistance * x / windowHeight;
    return -1.0f;
}

void cameraView::applyScissor() const
{
    zqGpuSetScissor(viewport[0], viewport[1], viewport[0] + viewport[2],
                    viewport[1] + viewport[3]);
}

// m becomes world times view with the GPU's world matrix of this moment, so the object's world
// matrix has to be set before a test.
void cameraView::prepareTest(zqMatrix* m)
{
    update();
    if (testPlanesDirty != 0) {
        std::copy(planes, planes + 6, testPlanes);
        testPlanesDirty = 0;
    }
    zqMatrixMultiply(m, &zqGpuTransforms().world, &view);
}

// The radius is compared in view units and not scaled by the world matrix. Only a sphere wholly
// behind one plane is rejected, so one near a frustum corner can pass while outside. lastDepth is
// written either way.
bool cameraView::isVisibleSphere(const zqVec3& centre, float radius)
{
    zqMatrix m;
    prepareTest(&m);
    const zqVec4 p = transform({centre.x, centre.y, centre.z, 1.0f}, m);
    lastDepth[0] = p.z;
    lastDepth[1] = p.z;
    for (const zqVec4& pl : testPlanes) {
        if (dot4(pl, p) <= -radius)
            return false;
    }
    return true;
}

int cameraView::stickAxis(const zqVec3& e)
{
    const float v[3] = {e.x, e.y, e.z};
    int longest = 0;
    for (int i = 1; i < 3; ++i) {
        if (v[i] > v[longest])
            longest = i;
    }
    float second = -1.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != longest)
            second = std::max(second, v[i]);
    }
    // (6, 2, 1) is a stick along axis 0, as 6 >= 3 * 2; (5, 2, 1) gives -1.
    return v[longest] >= 3.0f * second ? longest : -1;
}

bool cameraView::isVisibleBox(const zqVec3& centre, const zqVec3& e)
{
    zqMatrix m;
    prepareTest(&m);
    const zqVec4 p = transform({centre.x, centre.y, centre.z, 1.0f}, m);
    lastDepth[0] = p.z;
    lastDepth[1] = p.z;
    const int axis = stickAxis(e);
    if (axis >= 0)
        return isVisibleStick(centre, e, axis);
    const zqVec4 a1 = transform({e.x, 0.0f, 0.0f, 0.0f}, m);
    const zqVec4 a2 = transform({0.0f, e.y, 0.0f, 0.0f}, m);
    const zqVec4 a3 = transform({0.0f, 0.0f, e.z, 0.0f}, m);
    zqVec4 corners[8];
    // Bits 0 to 2 of i choose the sign of each half extent: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        zqVec4 c = p;
        c = (i & 1) != 0 ? add4(c, a1) : sub4(c, a1);
        c = (i & 2) != 0 ? add4(c, a2) : sub4(c, a2);
        c = (i & 4) != 0 ? add4(c, a3) : sub4(c, a3);
        corners[i] = c;
    }
    for (const zqVec4& pl : testPlanes) {
        bool any = false;
        for (const zqVec4& c : corners) {
            if (dot4(pl, c) >= 0.0f) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    return true;
}

// Treats the box as its centre line with a thickness and clips that line plane by plane. Each
// plane sees only what the earlier ones left, so a long box passing outside a frustum corner can
// be rejected where testing corners would keep it.
bool cameraView::isVisibleStick(const zqVec3& centre, const zqVec3& e, int axis)
{
    zqMatrix m;
    prepareTest(&m);
    const float ev[3] = {e.x, e.y, e.z};
    axis = std::clamp(axis, 0, 2);
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    float along[3] = {0.0f, 0.0f, 0.0f};
    along[axis] = ev[axis];
    float w1[3] = {0.0f, 0.0f, 0.0f};
    w1[i] = 2.0f * ev[i];
    float w2[3] = {0.0f, 0.0f, 0.0f};
    w2[j] = 2.0f * ev[j];
    zqVec4 p0 = transform({centre.x + along[0], centre.y + along[1], centre.z + along[2], 1.0f}, m);
    zqVec4 p1 = transform({centre.x - along[0], centre.y - along[1], centre.z - along[2], 1.0f}, m);
    const zqVec4 s1 = transform({w1[0], w1[1], w1[2], 0.0f}, m);
    const zqVec4 s2 = transform({w2[0], w2[1], w2[2], 0.0f}, m);
    for (const zqVec4& pl : testPlanes) {
        const zqVec3 n{pl.x, pl.y, pl.z};
        // Half the box's thickness along the plane normal; s1 and s2 are full edges, hence the
        // 0.5.
        const float tau = (zqFabsf(dot3(n, {s1.x, s1.y, s1.z})) +
                           zqFabsf(dot3(n, {s2.x, s2.y, s2.z}))) * 0.5f;
        const float r0 = dot4(pl, p0);
        const float r1 = dot4(pl, p1);
        const bool out0 = r0 <= -tau;
        const bool out1 = r1 <= -tau;
        if (out0 && out1)
            return false;
        if (!out0 && !out1)
            continue;
        const float den = dot4(pl, sub4(p0, p1));
        if (den == 0.0f)
            continue;
        // Finds where the line reaches distance -tau: r0 = -3, r1 = 1 and tau = 1 give den = -4
        // and t = 0.5, at distance -1. The outer end moves there.
        const float t = (tau + r0) / den;
        const zqVec4 cut = add4(p0, scale4(sub4(p1, p0), t));
        if (out0)
            p0 = cut;
        else
            p1 = cut;
    }
    return true;
}

// Takes a world point, without the GPU world matrix; 0 means inside. As projection puts near at
// +1, 0x10 means beyond far and 0x20 nearer than near. If two points share a bit, the line between
// them is outside that plane too.
std::uint32_t cameraView::outcode(const zqVec3& point)
{
    update();
    const zqVec4 q = transform({point.x, point.y, point.z, 1.0f}, viewProjection);
    std::uint32_t code = 0;
    if (q.x < -q.w)
        code |= 0x01;
    if (q.x > q.w)
        code |= 0x02;
    if (q.y < -q.w)
        code |= 0x04;
    if (q.y > q.w)
        code |= 0x08;
    if (q.z < -q.w)
        code |= 0x10;
    if (q.z > q.w)
        code |= 0x20;
    return code;
}
