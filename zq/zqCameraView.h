#pragma once
// The view builder: turns a draw camera into the view matrix and its
// inverse, the projection in three depth conventions, the view-projection
// and the six view-space clipping planes, rebuilding only what changed, and
// answers visibility tests against those planes. Row-vector matrices.
#include <cstdint>

#include "zq/zqCamera.h"
#include "zq/zqMath.h"

class cameraView {
public:
    enum Plane { kNear = 0, kFar, kLeft, kRight, kBottom, kTop };

    cameraView();
    virtual ~cameraView();
    cameraView(const cameraView&) = delete;
    cameraView& operator=(const cameraView&) = delete;
    virtual void reserved() {}

    void setCamera(const camera& cam, float aspect);
    void update();
    void setPerspective(float fovY, float aspect, float cx, float cy);
    void setOrtho(float l, float r, float b, float t);
    void setWindow(float d, float l, float r, float b, float t);
    void setNear(float n);
    void setFar(float f);
    void setEyeTargetUp(const zqVec3& targetPoint, const zqVec3& eyePoint, const zqVec3& upVector);
    void setEye(const zqVec3& v);
    void resetTarget();
    void resetUp();

    // Each runs update first.
    const zqVec4& plane(Plane p);
    const zqMatrix& getViewProjection();
    const zqMatrix& getProjection();
    const zqMatrix& getInvView();
    const zqMatrix& getView();
    const zqMatrix& getProjectionD3D();

    // Gives view and the 0..1-depth projection to the device transforms.
    void publish();
    void publishView();
    void publishProjection();
    float projectScale(float x) const;
    void applyScissor() const;

    bool isVisibleSphere(const zqVec3& centre, float radius);
    bool isVisibleBox(const zqVec3& centre, const zqVec3& halfExtents);
    // axis 0..2: the segment along that axis of the box.
    bool isVisibleStick(const zqVec3& centre, const zqVec3& halfExtents, int axis);
    // Bits 0x01/0x02 x beyond -w/+w, 0x04/0x08 y, 0x10/0x20 z.
    std::uint32_t outcode(const zqVec3& point);
    // The longest axis when the box is a stick along it, else -1.
    static int stickAxis(const zqVec3& halfExtents);

    zqMatrix view{};
    zqMatrix invView{};
    zqMatrix projection{};
    zqMatrix invProjection{};
    zqMatrix viewProjection{};
    zqMatrix invViewProjection{};
    zqMatrix projectionGL{};
    zqMatrix projectionD3D{};
    zqVec4 planes[6]{};
    zqVec3 eye{0.0f, 0.0f, 0.0f};
    zqVec3 target{0.0f, 0.0f, -1.0f};
    zqVec3 up{0.0f, 1.0f, 0.0f};
    float projDistance = 1024.0f;
    float left = -320.0f;
    float right = 320.0f;
    float bottom = -240.0f;
    float top = 240.0f;
    float windowWidth = 640.0f;
    float windowHeight = 480.0f;
    float nearDistance = 64.0f;
    float farDistance = 65536.0f;
    std::uint8_t viewDirty = 1;
    std::uint8_t projectionDirty = 1;
    camera cam;
    zqVec4 testPlanes[6]{};
    float lastDepth[2] = {0.0f, 0.0f};
    std::uint8_t testPlanesDirty = 1;
    std::int32_t viewport[4] = {0, 0, 0, 0};

private:
    void prepareTest(zqMatrix* m);
};

// The view builder the display scenes draw with (cleared when it goes).
extern cameraView* cameraViewCurrent;
