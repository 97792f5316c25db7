// The substitution camera: while the scene plays the match camera takes
// camera type 27 (the director's scripted sequence) and runs one of the
// substitution shots over the people at the touch line.
#include <cstdio>

#include "prg/demo/mem_change/demoMemChange.h"

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

// The view's zoom factor (1.0) and its distance, which comes from a
// tunable value of the camera data: the tunable table is not in this
// build, so the view keeps the zoom and distance of the match.
void demoMemChangeCameraLens() { KLV_UNBUILT(); }
// The hand-over at the end of the script's first shot (the view's fixed
// position started again in mode 5 with its x offset negated), and the
// camera mode byte's companion step at the close, come with the match
// camera's cut-scene services; the drawn shot plays on alone until then.
void demoMemChangeCameraHandOver() { KLV_UNBUILT(); }

namespace {

gameCameraManager* matchCamera()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->camera : nullptr;
}

const demoMemChangeActor* actorOf(const std::vector<demoMemChangeActor*>& placed, std::int32_t side,
                                  std::int32_t role)
{
    for (const demoMemChangeActor* a : placed)
        if (a != nullptr && a->side == side && a->role == role)
            return a;
    return nullptr;
}

const demoMemChangeActor* eitherOf(const std::vector<demoMemChangeActor*>& placed, std::int32_t side,
                                   std::int32_t role, std::int32_t otherwise)
{
    const demoMemChangeActor* a = actorOf(placed, side, role);
    return a != nullptr ? a : actorOf(placed, side, otherwise);
}

// A player's subject number in the camera (his match slot 1..22), or none.
std::uint8_t subjectOf(const demoMemChangeActor* a)
{
    game::Manager* m = game::Manager::current();
    if (a == nullptr || a->character == nullptr || m == nullptr)
        return gameCameraView::kNoSubject;
    for (std::uint32_t id = 1; id <= 22; ++id)
        if (m->getPlayerRef(id) == a->character)
            return static_cast<std::uint8_t>(id);
    return gameCameraView::kNoSubject;
}

}  // namespace

demoMemChangeScriptRow demoMemChangeCameraRow(std::int32_t type)
{
    // The substitution shots are the library's eighth group (ids 7000 on):
    // nine families of six shots. A change of a missing player shows the
    // injury or the retirement family, two changes of one side the double.
    static const demoMemChangeScriptRow kRows[10] = {
        {7000, 6}, {7006, 6}, {7036, 6}, {7042, 6}, {7018, 6},
        {7012, 6}, {7024, 6}, {7030, 6}, {7048, 6}, {7048, 6},
    };
    if (type < 0 || type > 9)
        return {0, 0};
    return kRows[type];
}

std::int32_t demoMemChangeCameraScript(std::int32_t type, std::uint32_t draw)
{
    const demoMemChangeScriptRow row = demoMemChangeCameraRow(type);
    if (row.count <= 0)
        return -1;
    return row.first + static_cast<std::int32_t>(draw % 100u % static_cast<std::uint32_t>(row.count));
}

void demoMemChangeCameraStart(std::int32_t type, const std::vector<demoMemChangeActor*>& placed)
{
    gameCameraManager* cam = matchCamera();
    if (cam == nullptr)
        return;
    if (cam->getMode() != 27)
        cam->setMode(27);
    demoMemChangeCameraLens();
    gameCameraView* v = gameCameraView::current;
    gameCameraScript::initInputs();
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    // The player going off of each side (the one coming on when nobody
    // goes off) by his match slot; the one coming on, who has no slot, as
    // the view's extra subjects 23 and 24; the coach as 25.
    const demoMemChangeActor* a = eitherOf(placed, 0, 3, 2);
    const demoMemChangeActor* b = eitherOf(placed, 1, 3, 2);
    const demoMemChangeActor* c = actorOf(placed, 0, 5);
    in.subjects[1] = subjectOf(eitherOf(placed, 0, 2, 3));
    v->setExtraSubject(0, a != nullptr ? a->character : nullptr);
    in.subjects[2] = 23;
    in.subjects[3] = subjectOf(eitherOf(placed, 1, 2, 3));
    v->setExtraSubject(1, b != nullptr ? b->character : nullptr);
    in.subjects[4] = 24;
    v->setExtraSubject(2, c != nullptr ? c->character : nullptr);
    in.subjects[5] = 25;
    in.startFlags = 256;
    const std::int32_t id = demoMemChangeCameraScript(type, sysRandomNext());
    if (id >= 0 && gameCameraScript::lookupScript(id) != nullptr)
        gameCameraScript::runScriptId(id);
    else
        std::fprintf(stderr, "substitution scene: no camera shot %d for type %d\n", int(id), int(type));
    demoMemChangeCameraHandOver();
}

void demoMemChangeCameraClose()
{
    gameCameraView* v = gameCameraView::current;
    for (std::int32_t i = 0; i < 3; ++i)
        v->setExtraSubject(i, nullptr);
    gameCameraScript::initInputs();
    // Back to the match camera: the view reset, and no manager camera until
    // the restart's own set-up chooses one.
    gameCameraViewResetForMatch();
    if (gameCameraManager* cam = matchCamera(); cam != nullptr && cam->getMode() == 27)
        cam->setMode(1);
}
