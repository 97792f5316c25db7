// The crowd texture bases: scene objects of the crowd's two texture scenes
// that draw one spectator model each into its cell, so that the ribbons
// and billboards show the stadium's own crowd models.
//
// The plain form fills the ribbon texture's 8 x 2 cells (column index mod
// 8, row index / 16: kinds 0 and 2 give the two rows). The grid form fills
// the billboard texture, whose cells are 8 columns (variant) by 4 rows
// (kind): column index mod 8, row index / 8, with the 8 x 4 grid's camera
// and placement values, as the staff-person cell form has them. Each base
// draws with the grid's whole projection; its cell is where its place puts
// it.
#include <cmath>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqShaderStdConst.h"

std::uint32_t gStAudiTexBaseDraws = 0;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGridWidth = 12.8f;

}  // namespace

stAudiMakeTexBase::stAudiMakeTexBase(zqModel* model, std::int32_t cell, Form f)
    : drawn(model), matrix(kZqIdentity), index(cell), form(f)
{
    column = index % 8;
    if (form == kPlain) {
        row = index / 16;
        mask = 0;
        yFactor = 1.0f - 2.0f * float(row);
    } else {
        row = index / 8;
        mask = 255;
        yFactor = 3.0f - 2.0f * float(row);
    }
    if (form == kPerson)
        yaw = (row % 2) == 1 ? -kPi / 2.0f : 0.0f;
    xFactor = 5.6f - 1.6f * float(column);
    if (const stStadiumParams* p = gStCore != nullptr ? gStCore->params : nullptr)
        clearColour[2] = p->scaleB;
    if (drawn != nullptr)
        instance = zqModelInstance::create(drawn);
}

stAudiMakeTexBase::~stAudiMakeTexBase()
{
    delete instance;
    if (inScene != 0)
        leaveAllScenes();
}

void stAudiMakeTexBase::enable(bool flag, std::uint8_t m) { enabled = flag && (m & mask) != 0 ? 1 : 0; }

bool stAudiMakeTexBase::attach(bool large)
{
    dsScene* main = dsSceneFind(1);
    dsScene* child = main == nullptr ? nullptr : large ? main->effects.largeTextureScene()
                                                       : main->effects.smallTextureScene();
    if (child == nullptr)
        return false;
    child->addObject(this);
    return true;
}

void stAudiMakeTexBase::viewport(std::int32_t w, std::int32_t h, std::int32_t out[4]) const
{
    const std::int32_t rowsHere = rows();
    out[0] = (w / 8) * column;
    out[1] = (h / rowsHere) * row;
    out[2] = w / 8;
    out[3] = h / rowsHere - (rowsHere == 2 ? 4 : 8);
}

zqVec3 stAudiMakeTexBase::placeIn(const zqVec3& right, const zqVec3& up) const
{
    return {xFactor * -right.x + yFactor * up.x, xFactor * -right.y + yFactor * up.y - 1.0f,
            xFactor * -right.z + yFactor * up.z};
}

void stModelLayerLighting(const float values[4], float saved[4])
{
    zqVec4& a = gStdLightGlobals.ambient;
    if (saved != nullptr) {
        saved[0] = a.x;
        saved[1] = a.y;
        saved[2] = a.z;
        saved[3] = a.w;
    }
    if (values != nullptr)
        a = {values[0], values[1], values[2], values[3]};
}

void stAudiMakeTexBase::draw()
{
    if (enabled == 0 || instance == nullptr)
        return;
    const float height = rows() == 2 ? 4.0f : 8.0f;
    if (index == 0)
        if (dsScene* s = dsSceneFind(frameSceneId))
            dsSceneSetClear(&s->effects, clearColour[0], clearColour[1], clearColour[2], 0.0f);
    // The texture camera: in front of the grid, looking at it, the grid's
    // width and height as its window.
    static cameraView camera;
    camera.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, {0.0f, 1.0f, 0.0f});
    camera.setOrtho(-kGridWidth * 0.5f, kGridWidth * 0.5f, -height * 0.5f, height * 0.5f);
    // The staff-person cells take the depth range 0.001 to 100.5.
    camera.setNear(form == kPerson ? 0.001f : 1.0f);
    camera.setFar(form == kPerson ? 100.5f : 100.0f);
    camera.publish();
    const zqMatrix& v = camera.getView();
    const zqVec3 right{v.m[0][0], v.m[1][0], v.m[2][0]}, up{v.m[0][1], v.m[1][1], v.m[2][1]};
    const zqVec3 at = placeIn(right, up);
    const float turnBy = yaw + turn, c = std::cos(turnBy), s = std::sin(turnBy);
    matrix = kZqIdentity;
    matrix.m[0][0] = c;
    matrix.m[0][2] = -s;
    matrix.m[2][0] = s;
    matrix.m[2][2] = c;
    matrix.m[3][0] = at.x;
    matrix.m[3][1] = at.y;
    matrix.m[3][2] = at.z;
    float saved[4];
    const float lit[4] = {0.87f, 0.87f, 0.87f, 0.0f};
    stModelLayerLighting(lit, saved);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendOff();
    instance->world = matrix;
    std::vector<zqMatrix> bones(instance->boneCount());
    instance->drawImmediate(bones.data());
    stModelLayerLighting(saved, nullptr);
    ++gStAudiTexBaseDraws;
}
