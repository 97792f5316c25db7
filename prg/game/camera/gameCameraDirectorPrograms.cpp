// The director camera's camera-work programs: per director mode a small
// state machine that prepares the script inputs from the match event, runs
// a camera-work script and lets the scripted sequence go on.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/gameHelpers.h"

namespace {

// Holds the director camera's life cycle, its per-frame switch and the card scene. activate()
// binds the camera and rewinds programStep, step() hands each frame to the program of the current
// mode, and deactivate() clears what the programs left in the view and the script context.
// programStep is shared by all the programs, so its numbers have a meaning only within one mode.
// The sequence is advanced either by the program or by step() after it, depending on the mode.
gameCameraView* view() { return gameCameraView::current; }
std::uint32_t rm(std::uint32_t n) { return gameMatchRandom(n); }

// The last foul-view index of the card scene, kept across scenes.
std::int32_t g_lastFoulView = 0;

// Needs bit 2 together with one of the two low bits; either group alone does not count as an ended
// shot.
bool shotEnded()
{
    const std::uint32_t s = gameCameraDirector::workStatus();
    return (s & 3u) != 0 && (s & 4u) != 0;
}

void runNamed(const char* name)
{
    const gameCameraScriptLibrary* lib = gameCameraScriptLibraryCurrent;
    gameCameraScript::runScriptId(lib != nullptr ? lib->find(name) : -1);
}

}  // namespace

std::int32_t gameCameraCardFoulScript(std::int32_t foulKind, std::int32_t* last, std::uint32_t r)
{
    std::int32_t base = 5078;
    switch (foulKind) {
    case 2: base = 5066; break;
    case 3: base = 5060; break;
    case 4: base = 5042; break;
    case 5: base = 5048; break;
    case 6: base = 5054; break;
    case 10: base = 5024; break;
    case 11: base = 5030; break;
    case 12: base = 5018; break;
    case 13: base = 5036; break;
    case 14: base = 5000; break;
    case 15: base = 5006; break;
    case 16: base = 5012; break;
    default: break;
    }
    // Never the index shown last.
    const std::int32_t i = static_cast<std::int32_t>((r % 5u + static_cast<std::uint32_t>(*last) + 1u) % 6u);
    *last = i;
    return base + i;
}

std::int32_t gameCameraDirector::lastFoulView() { return g_lastFoulView; }
void gameCameraDirector::setLastFoulView(std::int32_t v) { g_lastFoulView = v; }

void gameCameraDirectorCamera::activate()
{
    nearDistance = 0.977f;
    farDistance = 312.5f;
    // Step 0 makes the mode's program choose its shot afresh, and clearing the flags drops a kick
    // announcement left from before.
    programStep = 0;
    cameraFlags = 0;
    // The link word is the manager's to clear: mode 21 carries it over.
    view()->bindCamera(this, 0);
    gameCameraStadiumSceneCamera(this, true);
}

void gameCameraDirectorCamera::deactivate()
{
    gameCameraView* v = view();
    v->reset();
    // Clears the four extra slots, so that a linesman or coach registered by a program is not
    // still referenced by the view after the mode ends.
    for (std::int32_t i = 0; i < 4; ++i)
        v->setExtraSubject(i, nullptr);
    // Modes 0 to 18 are the ones step() knows, apart from the reserved ones that do nothing;
    // outside that range the script and director state is left as it is.
    if (directorMode >= 0 && directorMode <= 18) {
        gameCameraScript::resetContext();
        gameCameraDirector::reset();
        gameCameraDirector::stopWork();
    }
    gameCameraStadiumSceneCamera(this, false);
}

void gameCameraDirectorCamera::step(gameCameraManager* context)
{
    // Bound again each frame, ahead of the programs, which work on the view.
    view()->bindCamera(this, 0);
    switch (directorMode) {
    case 2: cardScene(); break;
    case 3:
    case 18: gameCameraScript::sequenceStep(); break;
    case 16:
    case 17: penaltyView(); break;
    case 4: fromBroadcast(context); break;
    case 5:
    case 6: cutsceneSequence(); break;
    case 1: cutsceneCameraPose(); break;
    case 0:
        eventPlayerView();
        gameCameraScript::sequenceStep();
        break;
    case 7:
        coachView();
        gameCameraScript::sequenceStep();
        break;
    case 8:
        injuryView();
        gameCameraScript::sequenceStep();
        break;
    case 9:
        reactionView();
        gameCameraScript::sequenceStep();
        break;
    case 10: {
        // Sampled before reactionView(), which raises the step. Mode 10 thus leaves its script
        // unstepped in the frame that starts it, unlike mode 9.
        const bool first = programStep == 0;
        reactionView();
        if (!first)
            gameCameraScript::sequenceStep();
        break;
    }
    case 11:
        foulView();
        gameCameraScript::sequenceStep();
        break;
    case 13:
        shootoutSelection();
        gameCameraScript::sequenceStep();
        break;
    case 14:
    case 15: penaltyScene(); break;
    case 12:
        // The highlight summary reads the replay's summary record; until the
        // replays come the scripted sequence goes on alone.
        gameCameraHighlightSummaryPending();
        gameCameraScript::sequenceStep();
        break;
    default: break;  // past the programs: nothing
    }
}

void gameCameraDirectorCamera::cardScene()
{
    gameCameraMatchEvent ev;
    if (programStep == 0) {
        // Without an event the step stays 0 and the query is repeated next frame.
        if (!gameCameraMatchEventQuery(&ev))
            return;
        switch (ev.cardKind) {
        case 4:
        case 5:
        case 7:
        case 8: programStep = 6; break;
        case 1:
        case 2:
        case 3:
        case 6:
            // The draw is made only when the 0x800 flag is clear, because the tests stop at the
            // first failure. About half of these cases go on to the distance test.
            if ((ev.eventFlags & 0x800u) == 0 && rm(10) < 5 && !ev.eventPlayerMarked) {
                const zqVec4 a = view()->subjectPosition(ev.eventPlayer);
                const zqVec4 b = view()->subjectPosition(0);
                const float dx = a.x - b.x, dz = a.z - b.z;
                // Compares squared ground distance with 1536 squared, leaving height out. Offsets
                // of 1200 and 900 give 2250000, which is within the limit and selects step 1; a
                // longer distance selects step 3.
                programStep = dx * dx + dz * dz <= 2359296.0f ? 1 : 3;
            } else {
                programStep = 4;
            }
            break;
        case 9: programStep = 4; break;
        default: break;
        }
        gameCameraScript::initInputs();
        gameCameraDirector::setSequenceLength(10.0f);
        // A card kind outside the cases leaves the step at 0, so nothing is shown and the choice
        // is tried again.
        if (programStep == 0)
            return;
    } else if (!gameCameraMatchEventQuery(&ev)) {
        // If the event is gone later on, the running script continues and the program keeps its
        // step.
        gameCameraScript::sequenceStep();
        return;
    }
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    switch (programStep) {
    case 1:
    case 3: {
        // A low byte under 64 puts the event player first. From 64 up, the draw decides: a byte of
        // 80 with a draw of 20 puts subject 0 first.
        if ((ev.eventFlags & 0xFFu) < 64 || rm(100) > 49) {
            in.subjects[1] = ev.eventPlayer;
            in.subjects[2] = 0;
        } else {
            in.subjects[1] = 0;
            in.subjects[2] = ev.eventPlayer;
        }
        const bool first = rm(100) < 51;
        if (programStep == 1)
            runNamed(first ? "Srn_PairCardUp" : "Srn_PairInCardUp");
        else
            runNamed(first ? "Srn_PairSwitchCardUp" : "Srn_PairInSwitchCardUp");
        // Step 1 gets a second shot through step 2. Step 3 goes to 8, which has no case, so from
        // there the scripted sequence simply runs on.
        programStep = programStep == 1 ? 2 : 8;
        break;
    }
    case 2:
        // The second shot is for subject 0, so it is held back while that subject is already the
        // main one.
        if (shotEnded() && view()->getMainSubject() != 0) {
            in.subjects[1] = 0;
            in.subjects[2] = ev.eventPlayer;
            runNamed("Srn_PairInCardUp");
            programStep = 8;
        }
        break;
    case 4:
        in.subjects[1] = 0;
        in.subjects[2] = ev.eventPlayer;
        runNamed(rm(100) < 51 ? "Srn_PairSwitchCardUp" : "Srn_PairInSwitchCardUp");
        programStep = 5;
        break;
    case 5:
        if (shotEnded() && view()->getMainSubject() != ev.eventPlayer) {
            in.subjects[1] = ev.eventPlayer;
            in.maxDuration = 6.0f;
            // 29 is the no-subject value, which makes this a shot of the event player alone,
            // limited to 6 seconds.
            in.subjects[2] = 29;
            in.startFlags = 0;
            runNamed("Sel_Normal_Up_Near");
            programStep = 8;
        }
        break;
    case 6: {
        // A draw out of five matches the five indices that remain once the last one is excluded.
        const std::int32_t id = gameCameraCardFoulScript(ev.foulKind, &g_lastFoulView, rm(5));
        in.startFlags = 256;
        in.subjects[1] = 0;
        in.subjects[2] = ev.otherPlayer;
        in.subjects[3] = ev.eventPlayer;
        // Fills three list entries whatever the event's count, so that a short list does not leave
        // older subjects in the inputs.
        for (std::int32_t i = 0; i < 3; ++i)
            in.subjects[4 + i] = i < ev.listCount ? ev.list[i] : 29;
        gameCameraScript::runScriptId(id);
        programStep = 7;
        break;
    }
    case 7:
        if (shotEnded()) {
            programStep = 6;
            // Starts the next foul view in the same frame. The nested call enters step 6, which
            // moves to 7 without calling again, and it steps the sequence itself; the return
            // prevents a second step. Foul views follow one another this way for as long as the
            // mode lasts.
            cardScene();
            return;
        }
        break;
    default: break;
    }
    gameCameraScript::sequenceStep();
}

void gameCameraDirectorCamera::penaltyView()
{
    // Clears the link word every frame, while the view itself is started once.
    notify(0, 0);
    if (programStep == 0) {
        startPenaltyView();
        programStep += 1;
    }
}
