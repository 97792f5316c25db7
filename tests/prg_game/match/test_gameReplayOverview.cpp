// The goal's last replay, the fixed view the viewer steers himself, seen
// through the replay camera as it is drawn (the hand-held shake included):
// the recorded ball stays in the picture on every frame, and the picture is
// wide enough to hold the play around it, not a close-up of the grass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"

namespace {

// Where a point (match units) falls on the camera's picture, as fractions
// of its width and height from the middle (0 the middle, ±1 the edges);
// false behind the camera. The field of view is the picture's height.
bool onPicture(camera& cam, float aspect, const float* p, float* sx, float* sy)
{
    const zqMatrix& w = cam.getWorldMatrix();
    const float d[3] = {p[0] - cam.position.x, p[1] - cam.position.y, p[2] - cam.position.z};
    float local[3];
    for (int r = 0; r < 3; ++r)
        local[r] = d[0] * w.m[r][0] + d[1] * w.m[r][1] + d[2] * w.m[r][2];
    if (local[2] <= 0.0f)
        return false;
    const float half = std::tan(cam.fov * 0.5f);
    *sx = local[0] / (local[2] * half * aspect);
    *sy = local[1] / (local[2] * half);
    return true;
}

// Inside the part of the picture the display test reads (0.05..0.95 of the
// width, 0.08..0.92 of the height).
bool inside(camera& cam, float aspect, const float* p)
{
    float sx = 0.0f, sy = 0.0f;
    return onPicture(cam, aspect, p, &sx, &sy) && std::fabs(sx) < 0.9f && std::fabs(sy) < 0.84f;
}

class ReplayOverview : public gametest::WholeMatch {};

TEST_F(ReplayOverview, TheSteeredFixedViewKeepsTheRecordedBallAndThePlayAroundItInThePicture)
{
    gametest::WholeMatchOptions o;
    o.seed = 20261214;
    o.matchLength = 10;
    o.frameLimit = 7000;
    int goalFrame = -1, scoreBefore = 0;
    int overviewFrames = 0, ballInside = 0, mostPlayers = 0;
    float narrowest = 1e9f;
    std::string firstMiss;
    o.afterFrame = [&](game::Manager* m, int frame) {
        game::ReplayManager* r = m->recordStore;
        if (r == nullptr)
            return;
        if (r->state == game::ReplayManager::kIdle) {
            if (goalFrame < 0 && frame >= 1500 && m->topState == 2 && m->phase == 0) {
                goalFrame = frame;
                scoreBefore = m->teams[0]->scoreWord + m->teams[1]->scoreWord;
                gametest::scriptGoalOnCue(m);
            }
            return;
        }
        if (r->state != game::ReplayManager::kPlay || r->kind != 8 || r->camera == nullptr ||
            r->camera->view == nullptr || r->channels[0] == nullptr)
            return;
        gameCameraReplay& cam = *r->camera->view;
        const float aspect = gameCameraView::current->aspect > 0.0f ? gameCameraView::current->aspect : 4.0f / 3.0f;
        ++overviewFrames;
        // The first frames move the camera from the match's own view.
        if (overviewFrames <= 2)
            return;
        const float* ball = r->channels[0]->position;
        if (inside(cam, aspect, ball)) {
            ++ballInside;
        } else if (firstMiss.empty()) {
            float sx = -9.0f, sy = -9.0f;
            onPicture(cam, aspect, ball, &sx, &sy);
            std::ostringstream s;
            s << "frame " << overviewFrames << ": the ball at " << ball[0] << " " << ball[2] << " falls at " << sx
              << " " << sy << "; eye " << cam.position.x << " " << cam.position.y << " " << cam.position.z
              << " fov " << cam.fov;
            firstMiss = s.str();
        }
        // How wide the picture is where the ball is, in metres.
        float sx = 0.0f, sy = 0.0f;
        if (onPicture(cam, aspect, ball, &sx, &sy)) {
            const float dx = ball[0] - cam.position.x, dy = ball[1] - cam.position.y, dz = ball[2] - cam.position.z;
            const float across = 2.0f * std::sqrt(dx * dx + dy * dy + dz * dz) * std::tan(cam.fov * 0.5f) * aspect;
            narrowest = std::min(narrowest, across / 256.0f);
        }
        // The recorded players a metre above the ground where they stand.
        int players = 0;
        for (int c = 1; c <= 22; ++c) {
            const game::ReplayChannel* ch = r->channels[c];
            if (ch == nullptr)
                continue;
            const float chest[3] = {ch->position[0], ch->position[1] - 256.0f, ch->position[2]};
            players += inside(cam, aspect, chest) ? 1 : 0;
        }
        mostPlayers = std::max(mostPlayers, players);
    };
    const gametest::WholeMatchResult res = play(o);
    ASSERT_GE(goalFrame, 0) << "no open play to script the goal in";
    ASSERT_GT(res.score[0] + res.score[1], scoreBefore) << "the scripted goal did not count: " << res.where;
    ASSERT_GT(overviewFrames, 60) << "the goal's replays never reached the steered view: " << res.where;
    EXPECT_EQ(ballInside, overviewFrames - 2) << firstMiss;
    // Several metres of the pitch around the ball, and players on it.
    EXPECT_GT(narrowest, 8.0f) << "metres across the picture at the ball";
    EXPECT_GE(mostPlayers, 3) << "recorded players in the picture at once";
}

}  // namespace
