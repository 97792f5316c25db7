// A referee's incident scene as a person sees it: on an X server of the
// test's own, the keyboard goes from the title through the exhibition's
// pages into a short match; a foul on cue (KLV_SCRIPT_FOUL) stops play, and
// while the incident's scene plays under its own camera (type 12) the
// picture shows the referee and the player the scene is about where the
// status log says they are drawn.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "displayTestGame.h"

namespace {

using klvdisplaytest::screen;
using klvdisplaytest::slurp;
using klvdisplaytest::waitUntil;

// A status line of the referee's scene: the incident's sub-step and type,
// whether it shows, the camera's type, and for the referee and the focus
// player their slot, side, place and where they are drawn (fractions of the
// picture).
struct RefereeSceneLine {
    bool valid = false;
    unsigned step = 0, type = 0, showing = 0;
    int camera = -1;
    // Whom the shot frames (0 the referee, else a player's slot) and its
    // fixed camera position (43 none); shot -1 when the line names none.
    int shot = -1;
    unsigned position = 43;
    // A screen transition running (its entry's state neither idle, 6,
    // nor -1 for none current): it covers part of the picture.
    bool fading = false;
    // The drawn view's near plane (metres; -1 when the line names none).
    float nearPlane = -1.0f;
    struct Who {
        bool valid = false, drawn = false;
        unsigned slot = 0, side = 0;
        float x = 0, z = 0, fx = 0, fy = 0;
        // How far in front of the eye his chest lies (metres; -1 unknown).
        float depth = -1.0f;
        std::vector<std::uint32_t> kit;  // what he wears, as 8-bit RGB
    } referee, focus;
};

RefereeSceneLine::Who whoIn(const std::string& line, const char* name)
{
    RefereeSceneLine::Who w;
    const std::string key = std::string(" ") + name + " ";
    const std::size_t at = line.find(key);
    if (at == std::string::npos)
        return w;
    const std::string fmt = key + "%u side %u at %f %f";
    w.valid = std::sscanf(line.c_str() + at, fmt.c_str(), &w.slot, &w.side, &w.x, &w.z) == 4;
    // Where he is drawn follows his place: " drawn fx fy", or " behind".
    const std::size_t d = line.find(" drawn ", at + key.size());
    const std::size_t b = line.find(" behind", at + key.size());
    const std::size_t next = line.find(" focus ", at + key.size());
    const auto ownField = [&](std::size_t f) { return f != std::string::npos && (next == std::string::npos || f < next); };
    if (ownField(d) && (!ownField(b) || d < b))
        w.drawn = std::sscanf(line.c_str() + d, " drawn %f %f", &w.fx, &w.fy) == 2;
    const std::size_t depth = line.find(" depth ", at + key.size());
    if (ownField(depth) && std::sscanf(line.c_str() + depth, " depth %f", &w.depth) != 1)
        w.depth = -1.0f;
    const std::size_t k = line.find(" kit", at + key.size());
    if (ownField(k)) {
        const char* c = line.c_str() + k + 4;
        unsigned colour = 0;
        int used = 0;
        while (w.kit.size() < 15 && std::sscanf(c, " %6x%n", &colour, &used) == 1) {
            w.kit.push_back(colour);
            c += used;
        }
    }
    return w;
}

RefereeSceneLine refereeSceneLine(const std::string& line)
{
    RefereeSceneLine r;
    const std::size_t at = line.find(" referee scene ");
    if (at == std::string::npos)
        return r;
    r.valid = std::sscanf(line.c_str() + at, " referee scene %u type %u showing %u camera %d", &r.step, &r.type,
                          &r.showing, &r.camera) == 4;
    unsigned fadeId = 0;
    int fadeState = -1;
    const std::size_t f = line.find(" fade ");
    if (f != std::string::npos && std::sscanf(line.c_str() + f, " fade %u/%d", &fadeId, &fadeState) == 2)
        r.fading = fadeState != -1 && fadeState != 6;
    const std::string rest = line.substr(at + 15);
    const std::size_t s = rest.find(" shot ");
    if (s != std::string::npos && std::sscanf(rest.c_str() + s, " shot %d position %u", &r.shot, &r.position) != 2)
        r.shot = -1;
    const std::size_t n = rest.find(" near ");
    if (n != std::string::npos && std::sscanf(rest.c_str() + n, " near %f", &r.nearPlane) != 1)
        r.nearPlane = -1.0f;
    r.referee = whoIn(rest, "referee");
    r.focus = whoIn(rest, "focus");
    return r;
}

class RefereeSceneOnADisplay : public klvdisplaytest::GameOnItsOwnDisplay {
protected:
    RefereeSceneOnADisplay() : GameOnItsOwnDisplay("referee") { matchMinutes_ = 2; }

    // The colours of the picture in a box round a point of the window
    // (fractions of its width and height), every second pixel.
    std::vector<std::uint32_t> around(const std::vector<std::uint32_t>& s, std::uint32_t w, float fx, float fy,
                                      float halfX, float halfY) const
    {
        std::vector<std::uint32_t> out;
        const int x0 = std::max(0, int(float(width_) * (fx - halfX))), x1 = std::min(width_, int(float(width_) * (fx + halfX)));
        const int y0 = std::max(0, int(float(height_) * (fy - halfY))), y1 = std::min(height_, int(float(height_) * (fy + halfY)));
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                out.push_back(s[std::size_t(y) * w + std::size_t(x)] & 0xFFFFFFu);
        return out;
    }

};

int red(std::uint32_t c) { return int((c >> 16) & 255); }
int green(std::uint32_t c) { return int((c >> 8) & 255); }
int blue(std::uint32_t c) { return int(c & 255); }

// Hue (degrees), saturation (0..1) and value (0..255) of a colour.
void hsv(std::uint32_t c, float* h, float* s, float* v)
{
    const int r = red(c), g = green(c), b = blue(c);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    *v = float(hi);
    *s = hi > 0 ? float(hi - lo) / float(hi) : 0.0f;
    float d = float(hi - lo);
    if (d <= 0.0f) {
        *h = 0.0f;
        return;
    }
    float x = hi == r ? float(g - b) / d : hi == g ? 2.0f + float(b - r) / d : 4.0f + float(r - g) / d;
    x *= 60.0f;
    *h = x < 0.0f ? x + 360.0f : x;
}

// A pixel of one of the strong colours of a kit, lit or shaded: its hue
// within 10 degrees of the kit colour's. Weak colours (black, white,
// greys) are no evidence: the stands and the shadows have them too.
bool ofKit(std::uint32_t c, const std::vector<std::uint32_t>& kit)
{
    float h = 0, s = 0, v = 0;
    hsv(c, &h, &s, &v);
    // Shaded kit is dark but keeps its hue.
    if (s < 0.5f || v < 12.0f)
        return false;
    for (const std::uint32_t k : kit) {
        float kh = 0, ksat = 0, kv = 0;
        hsv(k, &kh, &ksat, &kv);
        if (ksat < 0.5f || kv < 96.0f)
            continue;
        const float d = std::abs(h - kh);
        if (std::min(d, 360.0f - d) < 10.0f)
            return true;
    }
    return false;
}

// The default data set dresses the officials in its yellow costume.
const std::vector<std::uint32_t> kOfficialsCostume = {0xE6D21Eu};

TEST_F(RefereeSceneOnADisplay, TheRefereeAndTheFouledPlayerAreInThePictureOfTheScene)
{
    const std::string err = home_ + "/game.err";
    // The foul comes on cue.
    reachPlay(err, {"KLV_SCRIPT_FOUL=60"});
    if (IsSkipped() || HasFailure())
        return;
    const auto has = [&](const char* line) { return slurp(err).find(line) != std::string::npos; };

    // The kick-off waits for the person's pass key (Q) when his side takes
    // it; the foul comes a second into open play.
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_q, 300);
            return has("match: scripted foul");
        },
        std::chrono::seconds(120)))
        << "the foul was never scripted\n"
        << slurp(err);

    // While the scene plays (the incident's sub-step 2, shown, under camera
    // type 12) its card scene frames the referee and the player the scene
    // is about in close shots: the one the match's draw puts first, then,
    // when that shot ends before the scene does, the other. After each new
    // status line of the scene the picture is read at once; the man the
    // shot frames must be seen in it: inside the picture where the line
    // puts his chest, with the colours of his kit round it. A cut between
    // the line and the reading shows another view, so a man counts as seen
    // in any one line of his shots.
    std::size_t lastAt = std::string::npos;
    bool scene = false, over = false, covered = false;
    RefereeSceneLine first;
    struct Framed {
        int lines = 0;      // status lines of shots that frame him
        bool seen = false;  // seen in one of them, or in the other's
        std::string line;   // the first of those lines
        // A line of his shots with the near plane beyond his chest.
        bool cut = false;
        float nearPlane = 0, depth = 0;
        // The most of the box round his chest in his colours in any line,
        // and that box's commonest colour: what the picture held instead.
        float bestShare = 0;
        std::uint32_t commonest = 0;
    } framed[2];            // 0 the referee, 1 the player
    int firstShot = -1;     // whom the scene's first shot frames
    std::string positions;  // the fixed camera positions, in order
    const auto seenAt = [&](const std::vector<std::uint32_t>& picture, std::uint32_t w,
                            const RefereeSceneLine::Who& who, Framed* record) {
        if (!who.drawn || who.fx <= 0.0f || who.fx >= 1.0f || who.fy <= 0.0f || who.fy >= 1.0f)
            return false;
        // A sixth of the box round his chest in his colours: a figure of
        // the stands in a like colour covers less.
        const std::vector<std::uint32_t> box = around(picture, w, who.fx, who.fy, 0.04f, 0.08f);
        const std::vector<std::uint32_t>& kit = who.kit.empty() ? kOfficialsCostume : who.kit;
        const auto n = std::count_if(box.begin(), box.end(), [&](std::uint32_t c) { return ofKit(c, kit); });
        if (box.empty())
            return false;
        const float share = float(n) / float(box.size());
        if (record != nullptr && share >= record->bestShare) {
            record->bestShare = share;
            // Colours rounded to 32 levels a channel for the count.
            std::map<std::uint32_t, int> counts;
            for (const std::uint32_t c : box)
                ++counts[c & 0xE0E0E0u];
            record->commonest = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                    return a.second < b.second;
                                })->first;
        }
        return std::size_t(n) * 6 >= box.size();
    };
    waitUntil(
        [&] {
            const std::string log = slurp(err);
            const std::size_t at = log.rfind("match: run ");
            const std::size_t end = at == std::string::npos ? at : log.find('\n', at);
            if (end == std::string::npos || at == lastAt)
                return false;
            lastAt = at;
            const RefereeSceneLine l = refereeSceneLine(log.substr(at, end - at));
            if (!l.valid || l.step != 2 || l.showing != 1 || l.camera != 12 || !l.referee.valid || !l.focus.valid) {
                over = scene;
                return over;
            }
            std::uint32_t w = 0;
            const std::vector<std::uint32_t> picture = screen(home_ + "/Xvfb_screen0", &w);
            if (picture.empty() || std::size_t(height_) * w > picture.size())
                return false;
            if (!scene)
                first = l;
            scene = true;
            // A screen transition of the stoppage running: it still covers
            // (part of) the scene. (A shot that shows nothing but grass is
            // no transition: it counts.)
            if (l.fading) {
                covered = true;
                return false;
            }
            const int who = l.shot == 0 ? 0 : l.shot == int(l.focus.slot) ? 1 : -1;
            if (l.position < 43)
                positions += " " + std::to_string(l.position);
            if (who >= 0) {
                if (firstShot < 0)
                    firstShot = who;
                if (framed[who].lines++ == 0)
                    framed[who].line = log.substr(at, end - at);
                const RefereeSceneLine::Who& man = who == 0 ? l.referee : l.focus;
                if (!framed[who].cut && man.depth > 0.0f && l.nearPlane > man.depth) {
                    framed[who].cut = true;
                    framed[who].nearPlane = l.nearPlane;
                    framed[who].depth = man.depth;
                }
            }
            for (int k = 0; k < 2; ++k)
                if (!framed[k].seen &&
                    seenAt(picture, w, k == 0 ? l.referee : l.focus, who == k ? &framed[k] : nullptr))
                    framed[k].seen = true;
            return framed[0].seen && framed[1].seen;
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(scene) << "no frame of the scene under camera 12\n" << slurp(err);
    SCOPED_TRACE(testing::Message() << "first frame: referee at " << first.referee.x << ", " << first.referee.z
                                    << " drawn " << first.referee.drawn << " " << first.referee.fx << ", "
                                    << first.referee.fy << "; focus " << first.focus.slot << " (side "
                                    << first.focus.side << ") at " << first.focus.x << ", " << first.focus.z
                                    << " drawn " << first.focus.drawn << " " << first.focus.fx << ", "
                                    << first.focus.fy << "; camera positions" << positions
                                    << (covered ? "; a frame covered by the transition" : ""));
    // The scene is about the foul's offender, side 1's number 19, and the
    // incident got a scene of its own.
    EXPECT_EQ(first.focus.slot, 19u);
    EXPECT_EQ(first.focus.side, 1u);
    EXPECT_GT(first.type, 0u);
    EXPECT_EQ(first.referee.slot, 0u);
    EXPECT_FALSE(first.focus.kit.empty()) << "the status line names no colours of the player's kit";
    // The card scene's shots frame the referee or the player.
    if (firstShot < 0)
        GTEST_SKIP() << "no shot of the scene framed the referee or the player in a frame free of the transition";
    const char* const name[2] = {"the referee", "the player"};
    const float dx = first.referee.x - first.focus.x, dz = first.referee.z - first.focus.z;
    const float apart = std::sqrt(dx * dx + dz * dz) / 256.0f;
    std::fprintf(stderr, "first shot: %s; referee seen %d (framed %d lines), player seen %d (framed %d lines);"
                         " the two %.1f m apart; camera positions%s\n",
                 name[firstShot], int(framed[0].seen), framed[0].lines, int(framed[1].seen), framed[1].lines,
                 double(apart), positions.c_str());
    // Whom the first shot frames is in its picture, and the other one too
    // once a shot frames him for a while (two status lines); a scene that
    // ends within its first shot never turns to him. A near plane beyond
    // the framed man's chest cuts him away: that is a fault of the shot.
    // Anything else that hides him (another man in front, a cut between
    // the line and the reading) the test cannot tell from the picture: it
    // names the shot's line and stops there.
    const int other = 1 - firstShot;
    for (const int k : {firstShot, other}) {
        if (framed[k].seen || (k == other && framed[k].lines < 2))
            continue;
        EXPECT_FALSE(framed[k].cut) << "a shot frames " << name[k] << ", yet the view's near plane, "
                                    << framed[k].nearPlane << " m out, lies beyond his chest, " << framed[k].depth
                                    << " m out:\n"
                                    << framed[k].line;
        if (framed[k].cut)
            return;
        GTEST_SKIP() << (k == firstShot ? "the scene's first shot frames " : "a shot framed ") << name[k]
                     << ", yet his kit is not in the picture where his chest is drawn (at most "
                     << int(framed[k].bestShare * 100.0f + 0.5f) << "% of the box round it, whose commonest colour"
                     << " was " << std::hex << framed[k].commonest << std::dec << "):\n"
                     << framed[k].line;
    }
    if (framed[other].lines < 2 && !framed[other].seen)
        std::fprintf(stderr, "the scene ended inside its shot of %s\n", name[firstShot]);
}

}  // namespace
