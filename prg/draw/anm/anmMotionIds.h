#pragma once
// The motion ids the game's code names, each with its family: what the
// motion must be for the code that starts it to work (a loop, a kick with a
// contact frame, a dive that leaves the ground...). The default motion
// catalogue is generated from this list, and a test checks every id here
// against its family. Rows are ranges of ids; where two rows name the same
// id the earlier row holds. Ids no row names take the family of their id
// range (see anmids::defaultFamily).
//
// Constants only, so the data builder can include it.
#include <cstdint>

namespace anmids {

enum Family : std::uint8_t {
    kStand,          // idle loop, no travel
    kWalk,           // gait loops
    kJog,
    kRun,
    kSprint,
    kBackPedal,
    kRefereeRun,
    kTurn,           // turns on the spot, pivots
    kStop,
    kKick,           // passes, shots, crosses, clearances
    kTouch,          // traps, controls, reaches
    kHeaderStand,
    kHeaderJump,
    kHeaderDive,
    kSlide,
    kTackle,
    kBlock,
    kKeeperDive,
    kKeeperCatch,
    kKeeperThrow,
    kKeeperStance,
    kKeeperSet,      // a stance the keeper takes once and leaves when it ends
    kFall,
    kGetUp,
    kSetPiece,       // restarts: kicks from the ground with a re-time mark
    kThrowIn,
    kGesture,        // officials and coaches, one shot
    kGestureLoop,
    kCutscene,       // celebrations and scenes, one shot
    kCutsceneLoop,
    kGeneric,        // an unnamed one-shot
    kArrival,        // a cut-scene actor's stop on his target: travels its reach
    kKeeperReach,    // the keeper's hands up over his head, then on the jump
    kKeeperTip,      // the keeper springs up and to his left to a high ball
    kRunTurn,        // a turn or sidestep taken at a run: one shot, keeps the run's travel
    kSetStance,      // a restart taker's stance at the ball: one shot, no travel
    kSideVolley,     // a jumping side volley: the foot raised beside the body to a set height
    kDivingHeader,   // a dive forward to head a low ball
    kKeeperLowCatch, // the keeper down to a ball on the grass: the hands at it through the catch window
    kRunToStand,     // a run cycle up to its mark (the loop end), then a brake to a stand that ends the motion
    kFamilyCount
};

constexpr const char* kFamilyNames[kFamilyCount] = {
    "stand",       "walk",       "jog",       "run",       "sprint",       "back-pedal", "referee run", "turn",
    "stop",        "kick",       "touch",     "header",    "jump header",  "dive header", "slide",     "tackle",
    "block",       "keeper dive", "keeper catch", "keeper throw", "keeper stance", "keeper set", "fall",  "get-up",     "set piece",
    "throw-in",    "gesture",    "gesture loop", "cut-scene", "cut-scene loop", "generic", "arrival",
    "keeper reach", "keeper tip", "run turn", "set stance", "side volley", "diving header",
    "keeper low catch", "run to stand"};

struct Named {
    std::uint16_t first;
    std::uint16_t last;
    Family family;
};

// In order of precedence: specific lists before broad ranges.
constexpr Named kNamed[] = {
    // Stands and idles; motion 0 answers for every missing per-frame table.
    {0, 0, kStand}, {447, 447, kStand}, {302, 302, kStand}, {423, 423, kStand}, {586, 586, kStand},
    // Motions switched keeping their phase: gait loops.
    {17, 17, kWalk}, {20, 23, kJog}, {33, 35, kRun}, {38, 39, kRun}, {42, 43, kRun}, {45, 45, kSprint},
    {51, 52, kSprint}, {182, 182, kRun}, {190, 191, kJog}, {194, 199, kRun}, {484, 484, kWalk}, {491, 491, kJog},
    {704, 705, kRun}, {712, 712, kRun}, {842, 842, kRefereeRun}, {846, 846, kRefereeRun},
    {851, 853, kRefereeRun}, {1058, 1058, kJog}, {1065, 1065, kWalk}, {1153, 1154, kWalk}, {1332, 1336, kRun},
    {1458, 1459, kJog}, {1627, 1627, kWalk},
    {1, 1, kJog}, {2, 2, kRun}, {24, 24, kBackPedal},
    // 36 brakes a sprint straight ahead: its rule keeps the entry speed as
    // the travel scale, so only a travel record that falls off to the stand
    // slows the runner (as a run loop he sprinted on through the touch line).
    {36, 36, kStop},
    // The run that stops: the dead-ball walk and the free runner loop its
    // run cycle up to the mark, start it at the mark to brake, and wait for
    // its end to stand; the stand's rule reads its frame 80.
    {854, 854, kRunToStand},
    // Cut-scene actors: gaits, turns and the arrivals on a target.
    {1461, 1461, kStand}, {1390, 1390, kStand}, {1466, 1468, kWalk}, {1330, 1330, kJog}, {1343, 1343, kJog},
    {1460, 1460, kSprint}, {1328, 1328, kSprint}, {1505, 1506, kTurn}, {1451, 1452, kTurn}, {1370, 1370, kTurn},
    {1374, 1374, kTurn}, {1398, 1398, kTurn}, {1417, 1417, kArrival}, {1463, 1463, kArrival},
    {1517, 1517, kArrival}, {1524, 1527, kArrival}, {1538, 1539, kArrival}, {1548, 1548, kArrival},
    // The first-time strikes of a ball lower than 64: the near one (1071,
    // taken before the falls' range) and the far one; 1057, whose key frame
    // times every first-time strike on the run.
    {1071, 1071, kKick}, {280, 280, kKick}, {1057, 1057, kKick},
    // The first-time strikes in the air: the jumping side volleys (271
    // low, 272 middle, 273 high) and the diving header.
    {271, 273, kSideVolley}, {794, 794, kDivingHeader},
    // Headers.
    {72, 72, kHeaderStand}, {112, 114, kHeaderJump}, {115, 117, kHeaderDive}, {159, 159, kHeaderStand},
    {166, 166, kHeaderJump}, {449, 449, kHeaderStand}, {713, 713, kHeaderJump}, {926, 928, kHeaderJump},
    // Keeper. The saves for a ball above his standing reach: the hands start
    // up at that reach and rise with the jump to his jumping reach.
    {376, 376, kKeeperReach}, {437, 437, kKeeperReach}, {760, 762, kKeeperReach}, {767, 767, kKeeperReach},
    {607, 607, kKeeperTip}, {618, 618, kKeeperTip}, {627, 627, kKeeperTip}, {640, 640, kKeeperTip},
    {758, 759, kKeeperTip}, {1092, 1093, kKeeperTip},
    {308, 338, kKeeperDive}, {341, 341, kKeeperDive}, {343, 343, kKeeperDive}, {357, 357, kKeeperDive},
    {363, 363, kKeeperDive}, {748, 751, kKeeperDive}, {812, 812, kKeeperDive}, {911, 911, kKeeperDive},
    {1221, 1221, kKeeperDive}, {1240, 1240, kKeeperDive},
    // The keeper's catches of a ball low in front of him: the box run's
    // catches of a ball below 0.75 m (785 and 787; 439 and 977 are their
    // higher alternatives), the low ball's catches (573 to 577, 679) and
    // the gathers of a ball on the ground (351, 352).
    {785, 785, kKeeperLowCatch}, {787, 787, kKeeperLowCatch}, {573, 577, kKeeperLowCatch},
    {679, 679, kKeeperLowCatch}, {351, 352, kKeeperLowCatch},
    {353, 353, kKeeperCatch}, {436, 441, kKeeperCatch}, {752, 752, kKeeperCatch}, {783, 787, kKeeperCatch},
    {920, 920, kKeeperCatch}, {1091, 1091, kKeeperCatch}, {1256, 1256, kKeeperCatch},
    {345, 349, kKeeperCatch}, {779, 779, kKeeperCatch}, {1090, 1107, kKeeperCatch},
    {768, 777, kKeeperCatch}, {1113, 1127, kKeeperCatch}, {1134, 1147, kKeeperCatch}, {1212, 1233, kKeeperCatch},
    {344, 344, kKeeperThrow}, {756, 757, kKeeperThrow}, {789, 792, kKeeperThrow}, {1148, 1149, kKeeperThrow},
    {1587, 1587, kKeeperThrow}, {798, 799, kGetUp}, {819, 828, kGetUp}, {1150, 1150, kKeeperSet},
    {1999, 1999, kKeeperStance},
    // Tackles, slides, blocks, steals. 879 is the standard slide (a head
    // reception that clashes falls into it too): a foot on the grass, no
    // header.
    {795, 795, kSlide}, {803, 804, kSlide}, {875, 884, kSlide}, {918, 918, kSlide}, {924, 924, kSlide},
    {462, 462, kTackle}, {555, 555, kTackle}, {664, 664, kTackle}, {374, 375, kTackle}, {463, 464, kTackle},
    {548, 554, kTackle}, {933, 935, kTackle},
    // 366 and 912 are the two pokes at the ball holder's feet: both carry
    // the poker in toward the ball.
    {366, 366, kBlock}, {912, 912, kBlock}, {368, 368, kBlock}, {417, 417, kBlock}, {448, 448, kBlock},
    {903, 903, kBlock}, {915, 915, kBlock}, {938, 938, kBlock}, {976, 978, kBlock}, {1077, 1078, kBlock}, {1152, 1152, kBlock},
    // Reactions, pushes, falls.
    {380, 389, kFall}, {689, 690, kFall}, {738, 738, kFall}, {741, 741, kFall}, {745, 745, kFall},
    {871, 871, kFall}, {1066, 1075, kFall}, {1089, 1089, kFall}, {1266, 1266, kFall}, {1274, 1274, kFall},
    {298, 298, kFall}, {365, 365, kFall},
    // The falls and pushes of a contact whose ids lie among the kicks: a
    // player knocked over is no kicker to the rules that read his motion.
    {391, 391, kFall}, {393, 393, kFall}, {466, 467, kFall},
    // Ball touches and reaches.
    // 895, the low poke at a ball beside him, is a foot touch: the lunge
    // times it by its travel up to the key frame.
    {895, 895, kTouch},
    {949, 949, kTouch}, {970, 981, kTouch}, {985, 995, kTouch}, {1013, 1032, kTouch}, {118, 152, kTouch},
    {362, 362, kTouch}, {720, 721, kTouch}, {1160, 1160, kTouch}, {1245, 1246, kTouch},
    // 192 and 193 turn a run as 19 does (their code turns him and waits
    // for the end): looped as a jog they carry a turning runner on along
    // his old line, or round and round a still ball.
    {192, 193, kRunTurn},
    // Locomotion.
    {3, 3, kWalk}, {18, 18, kWalk}, {33, 52, kRun}, {190, 199, kJog}, {706, 711, kRun},
    // The running turns and the sidestep at a run end, and the code that
    // starts them waits for that. 856 and 857 brake a run straight ahead and
    // 861 slows a walk: each ends in a stand or the walk. 303, the slight
    // correction of a run, is taken at 1024 or faster and hands on to the
    // run (285) at its end: a running turn too.
    // 19, the turn of a sprint (above 6400), is one as well: looped as a
    // walk it would walk a runner on along his old line for ever.
    {19, 19, kRunTurn}, {303, 303, kRunTurn}, {843, 845, kRunTurn}, {847, 848, kRunTurn}, {850, 850, kRunTurn}, {856, 857, kStop}, {861, 861, kStop},
    {843, 870, kRefereeRun},
    // The walks of a free runner close to his target: backward (277),
    // forward (279) and sideways (281; its code sets the direction).
    {277, 277, kBackPedal}, {279, 279, kWalk}, {281, 281, kWalk},
    {1063, 1063, kRun},
    // The running controller's backward, forward and side gaits, which the
    // walking step loops and steers itself.
    {283, 283, kBackPedal}, {290, 290, kBackPedal}, {285, 285, kRun}, {292, 292, kRun}, {287, 287, kRun},
    {294, 294, kRun},
    // Turns, stops, pivots.
    {26, 26, kTurn}, {103, 110, kTurn}, {183, 189, kTurn}, {200, 200, kStop}, {276, 276, kTurn},
    {282, 299, kTurn}, {367, 367, kStop}, {420, 422, kTurn}, {606, 606, kTurn}, {619, 619, kTurn},
    {641, 641, kTurn}, {643, 643, kTurn}, {1247, 1248, kTurn},
    // The turns of the run after a pass, whose ids lie among the kicks.
    {647, 649, kTurn},
    // Kicks, passes, shots, crosses, clearances, volleys.
    {4, 16, kKick}, {28, 32, kKick}, {37, 37, kKick}, {53, 99, kKick}, {179, 181, kKick}, {201, 263, kKick},
    {355, 431, kKick}, {454, 553, kKick}, {583, 703, kKick}, {714, 740, kKick}, {833, 841, kKick},
    // Restarts and set pieces.
    // The takers' stances at the ball: they stand where the placement put
    // them, which is where their run-up starts.
    {1938, 1938, kSetStance}, {1950, 1951, kSetStance}, {1989, 1989, kSetStance}, {2006, 2006, kSetStance},
    {2008, 2008, kSetStance}, {2010, 2010, kSetStance},
    {2023, 2029, kThrowIn}, {1990, 1990, kGesture}, {1992, 1992, kGesture}, {2032, 2034, kGesture},
    {1934, 2229, kSetPiece},
    // Officials and coaches.
    {796, 796, kGesture}, {826, 827, kGesture}, {830, 831, kGesture}, {780, 831, kGestureLoop},
    {1578, 1578, kGestureLoop}, {1800, 1800, kGesture},
    // Celebrations and cut-scenes. The time-up greetings (2631, 2632) and
    // the pair's group motions (2635, 2636) play once to their end.
    {2631, 2632, kCutscene}, {2635, 2636, kCutscene},
    {1652, 1653, kCutsceneLoop}, {1746, 1746, kCutsceneLoop}, {1401, 1477, kCutscene}, {1510, 1577, kCutscene},
    {1652, 1654, kCutscene}, {1734, 1798, kCutscene}, {1842, 1886, kCutscene},
};

// The turns that start a run (104 turning round, 106 and 109 a part
// turn, 606 the same at a sprint): their code plays them at the run's
// wanted speed and decides the run again at their end, a standing start
// again when he still stands (a player who runs one way and looks the other
// would turn round for ever). So they carry him from a stand up to that
// speed, where a turn on the spot brakes him to one.
constexpr std::uint16_t kRunStartTurns[] = {104, 106, 109, 606};
constexpr bool startsRunFromTurn(std::uint32_t id)
{
    for (std::uint16_t t : kRunStartTurns)
        if (t == id)
            return true;
    return false;
}
// Frame literals the code compares against: the motion must be longer.
struct MinFrames {
    std::uint16_t id;
    std::uint16_t frames;  // 60 Hz
};
constexpr MinFrames kMinFrames[] = {
    {1993, 180}, {1957, 140}, {1970, 40}, {1947, 28}, {2489, 210}, {2646, 350}, {2309, 90}, {2310, 118},
    // The goal celebrations: cue, release and switch frames of the scorer's
    // and partners' motions, and the hug motions' release frames.
    {2230, 306}, {2231, 170}, {2280, 40},  {2281, 40},  {2331, 240}, {2332, 300}, {2333, 300}, {2379, 300},
    {2380, 300}, {2488, 400}, {2490, 210}, {2492, 120}, {2619, 170}, {2620, 170}, {2621, 170}, {2622, 170},
    {2623, 170}, {2628, 170}, {2645, 110}, {2647, 350}, {2707, 138}, {3200, 172}, {3201, 360}, {3203, 172},
    {3204, 360}, {1660, 92},  {1661, 92},  {1662, 88},  {1663, 88},  {1664, 140}, {1665, 140}, {1860, 102},
    {1862, 54},  {1864, 142}, {1866, 82},  {1868, 118},
    // The referee's gestures and scenes: the last frame at which a hand
    // prop or the special material changes, and the scene's end cues.
    {1512, 48}, {1553, 56}, {1554, 48}, {1555, 36}, {1570, 52}, {1576, 152}, {1577, 136},
    {2296, 380}, {2357, 468}, {2359, 380}, {2361, 64}, {2362, 112}, {2365, 162}, {2453, 504},
    {2454, 420}, {3221, 248}, {3222, 264},
    // The walk-in to a restart: the frames its arrivals end at, the goal
    // kick's looped stand and the time-up whistles.
    {1329, 50}, {1433, 50}, {1409, 60}, {1410, 60}, {1399, 68}, {1487, 128}, {1325, 160}, {1326, 144},
    {1327, 172},
    // The injured player's fall reaches its lying point at frame 96.
    {571, 96},
    // The run that stops switches to its own speed from frame 80.
    {854, 80},
};

// The reach of a cut-scene arrival (1/256 m): how far it carries the actor
// from its start, the distance at which the walk starts it.
constexpr std::uint32_t arrivalReach(std::uint32_t id)
{
    switch (id) {
    case 1417:
    case 1526:
    case 1527:
    case 1538:
    case 1539:
        return 384;  // from a walk: 1.5 m
    case 1463:
        return 768;  // from a sprint: 3 m
    default:
        return 640;  // from a jog or a run: 2.5 m
    }
}

// The frame (60 Hz) at which a slide tackle's foot meets the ball (the
// frame its contact is live at). The slide search plans every slide to
// meet its target at the frame at which the slow-run slide 883 does, 60,
// and works the slider's speed for that; so they all meet the ball there.
// Only 876 (at a carrier from the side) meets him sooner: at its frame 56
// the slider stops when the ball has gone past his side. 0 for the motions
// of the slide family that no slide starts with (the stop after 876, the
// turns round, 918).
constexpr std::uint16_t slideMeetFrame(std::uint32_t id)
{
    switch (id) {
    case 876: return 48;
    case 875: case 877: case 878: case 879: case 880: case 881: case 882: case 883: case 884: case 924: return 60;
    default: return 0;
    }
}

constexpr Family defaultFamily(std::uint32_t id)
{
    if (id < 1934)
        return kGeneric;
    if (id < 2230)
        return kSetPiece;
    return id % 3 == 0 ? kCutscene : kCutsceneLoop;
}

constexpr Family familyOf(std::uint32_t id)
{
    for (const Named& n : kNamed)
        if (id >= n.first && id <= n.last)
            return n.family;
    return defaultFamily(id);
}

// The loop of a celebration motion (stored 30 Hz frames): the loop start
// and the loop key at which the handlers jump back to it; 0, 0 none.
struct LoopFrames {
    std::uint16_t id;
    std::uint16_t start, key;
};
constexpr LoopFrames kLoopFrames[] = {
    {1668, 20, 40}, {1793, 10, 50}, {1794, 10, 50}, {1838, 10, 50}, {1839, 10, 50}, {1840, 10, 50},
    {1841, 10, 50}, {1842, 10, 50}, {1843, 10, 50}, {1844, 10, 50}, {1845, 10, 50}, {1846, 10, 50},
};

constexpr LoopFrames loopFramesOf(std::uint32_t id)
{
    for (const LoopFrames& l : kLoopFrames)
        if (l.id == id)
            return l;
    return {std::uint16_t(id), 0, 0};
}

// The motions of an injured player on the grass: the falls that end in the
// injury scene, his lying motions and get-ups, and what he lies through in
// the treatment and the carry-off. The generator poses them on his back;
// frames at 60 Hz. A lying motion that gets him up hands on to the plain
// get-up's standing stretch, where the scene that replays it keeps him on
// his feet.
enum GroundShape : std::uint8_t {
    kGroundFall,   // stands, goes down onto his back by `down` and lies to the end
    kGroundLie,    // goes down from `start` by `down`, lies (the loop), gets up from `rise` to standing by `up`;
                   // rise 0: lies to the end
    kGroundGetUp,  // up from lying to standing by `up`, then stands favouring his leg (the loop)
    kGroundSitUp,  // sits up from lying by `up` and waits on the grass for help (the loop)
};

struct Ground {
    std::uint16_t id;
    GroundShape shape;
    std::uint16_t frames;     // 0: the length the motion has by its family
    std::uint8_t start;       // how far down at frame 0: percent of the push reactions' fall backwards; 100 lying
    std::uint16_t down;       // lying from this frame
    std::uint16_t loopStart;  // the loop (the motion's first range); 0, 0 none
    std::uint16_t loopEnd;
    std::uint16_t rise;       // getting up from this frame (0: never)
    std::uint16_t up;         // standing (or sitting) from this frame
};

constexpr std::uint16_t kGroundStandOn = 1450;

constexpr Ground kGround[] = {
    // The push reactions' falls that reach their lying point there (571 at
    // frame 96, 746 at 45).
    {571, kGroundFall, 0, 0, 96, 0, 0, 0, 0},
    {746, kGroundFall, 0, 0, 45, 0, 0, 0, 0},
    // The lying motions. 1365 takes over a fall backwards part way down
    // (745 ten frames on, 388 sixteen), 1462 one that has just begun (383);
    // 1400 and 1424 start from his feet, 1429 on the grass.
    {1365, kGroundLie, 200, 25, 20, 40, 120, 130, 190},
    {1462, kGroundLie, 200, 10, 28, 40, 120, 130, 190},
    {1400, kGroundLie, 216, 0, 40, 56, 136, 146, 206},
    {1424, kGroundLie, 240, 0, 40, 56, 136, 146, 206},
    {1429, kGroundLie, 176, 100, 0, 16, 96, 106, 166},
    {1449, kGroundLie, 0, 100, 0, 0, 0, 0, 0},
    // The lying treatment and the carry-off.
    {3187, kGroundLie, 0, 100, 0, 0, 0, 0, 0},
    {3192, kGroundLie, 0, 100, 0, 0, 0, 0, 0},
    {1734, kGroundLie, 0, 100, 0, 0, 0, 0, 0},
    // The get-ups: plain (1450), helped (1454, 3179, 3184), and the wait
    // for help sitting up (1456).
    {1450, kGroundGetUp, 240, 100, 0, 90, 230, 0, 72},
    {1454, kGroundGetUp, 240, 100, 0, 90, 230, 0, 72},
    {3179, kGroundGetUp, 0, 100, 0, 0, 0, 0, 90},
    {3184, kGroundGetUp, 0, 100, 0, 0, 0, 0, 90},
    {1456, kGroundSitUp, 240, 100, 0, 60, 220, 0, 40},
};

constexpr const Ground* groundOf(std::uint32_t id)
{
    for (const Ground& g : kGround)
        if (g.id == id)
            return &g;
    return nullptr;
}

constexpr std::uint32_t minFramesOf(std::uint32_t id)
{
    for (const MinFrames& m : kMinFrames)
        if (m.id == id)
            return m.frames;
    return 0;
}

}  // namespace anmids
