/*
 * Plays a help script as pages in a message window and remembers the texts already shown, so the
 * reader can go back. startScript measures the script before anything opens; after that step is
 * called with the side's keys until it answers 0. Within step, runScript advances to the next text
 * and showMessage opens it, while input turns pages and decides whether to stay, run on or close.
 * script marks where reading continues, whereas current and page say what is on screen.
 */
#include "prg/formation/formHelpPages.h"

#include <string>

#include "prg/formation/formFormationMessage.h"
#include "prg/formation/formWindow.h"
#include "prg/mn/mnStr.h"

namespace {

// The editor's key bits the help reads.
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x100, kCancel = 0x200, kHelp = 0x40000;
// The message box kind the help opens, and the height of a line.
constexpr std::uint8_t kHelpKind = 5;
constexpr float kLineHeight = 28.0f;
// A jump never leads further than this (a script that loops ends).
constexpr int kMaxJumps = 64;

// kRun looks for the next text, kWait has one open, and kFinished keeps the last one open after
// the script's end. kClosing delays the actual closing to the following step, so the step that
// took the key still answers 1.
enum : std::uint8_t { kRun = 0, kWait = 1, kFinished = 2, kClosing = 3, kClosed = 4 };

// Follows the jumps of a script to its next real operation.
const std::uint32_t* resolve(const std::uint32_t* p)
{
    // The low 16 bits of a word are the operation. Operation 3 is a jump whose second word is the
    // topic to continue with.
    for (int j = 0; p != nullptr && (*p & 0xFFFF) == 3 && j < kMaxJumps; ++j)
        p = formHelpScripts(std::int32_t(p[1]));
    if (p != nullptr && (*p & 0xFFFF) == 3)
        return nullptr;
    return p;
}

}  // namespace

// Answers the number of texts found, even beyond max: 300 texts with max 256 store 256 and return
// 300, so callers must bound their own loop. A null out only counts.
std::int32_t formHelpScriptTexts(const std::uint32_t* p, std::uint32_t* out, std::int32_t max)
{
    std::int32_t n = 0;
    for (int guard = 0; guard < 4096 && (p = resolve(p)) != nullptr; ++guard) {
        const std::uint32_t op = *p & 0xFFFF;
        if (op == 0)
            break;
        if (op == 1) {
            if (n < max && out != nullptr)
                out[n] = p[1];
            ++n;
            p += 2;
        } else {
            // Style and unknown operations take one word.
            ++p;
        }
    }
    return n;
}

formHelpPages::~formHelpPages() { close(); }

void formHelpPages::close()
{
    delete window;
    window = nullptr;
}

void formHelpPages::reset()
{
    script = nullptr;
    side = 0;
    argument = 0;
    totalPages = 0;
    style = 0;
    // -1 means an empty history; the first text raises it to 0.
    newest = -1;
    lastShownPage = 0;
    current = 0;
    page = 0;
    atEnd = 0;
    // pagesOf divides by this, so it must not be 0.
    linesPerPage = 1;
    state = kRun;
    for (std::int32_t i = 0; i < kFormHelpHistory; ++i) {
        historyText[i] = 0;
        historyPages[i] = 0;
    }
}

std::int32_t formHelpPages::linesOf(std::uint32_t text) const
{
    // The style picks the box and so its width; it has to be set before pages are counted.
    return formMessageWindow::measure(style, mnStrGet(text));
}

std::int32_t formHelpPages::pagesOf(std::uint32_t text) const
{
    const std::int32_t lines = linesOf(text);
    // Rounds up, with at least one page: at 3 lines per page, 7 lines need 3 pages, 6 need 2 and 0
    // need 1.
    return (lines > 0 ? lines - 1 : 0) / linesPerPage + 1;
}

void formHelpPages::start(std::int32_t topic, std::uint8_t s, std::uint8_t a)
{
    const std::uint32_t* p = formHelpScripts(topic);
    // A bad topic returns before anything is closed, so a help already open stays.
    if (topic <= 0 || topic >= kFormHelpTopics || p == nullptr)
        return;
    startScript(p, s, a);
}

void formHelpPages::startScript(const std::uint32_t* p, std::uint8_t s, std::uint8_t a)
{
    if (p == nullptr)
        return;
    close();
    // Must precede the assignments below, which it would otherwise wipe.
    reset();
    script = p;
    side = s;
    argument = a;
    state = kRun;
    formMenuSound(6, side);
    // The style of the script's first style command.
    for (const std::uint32_t* q = resolve(p); q != nullptr && (*q & 0xFFFF) != 0;) {
        const std::uint32_t op = *q & 0xFFFF;
        if (op == 2) {
            // The style sits in the upper half of the word: 0x00050002 is operation 2 with style
            // 5.
            style = std::uint8_t(*q >> 16);
            break;
        }
        q = resolve(q + (op == 1 ? 2 : 1));
    }
    const float h = formMessageWindow::boxHeight(formMessageWindow::normalEntry(kHelpKind, style));
    const std::int32_t lpp = std::int32_t(h / kLineHeight);
    // A text area 100 pixels high holds 3 lines of 28. The clamp keeps the value nonzero and
    // within a byte.
    linesPerPage = std::uint8_t(lpp > 0 ? (lpp < 255 ? lpp : 255) : 1);
    std::uint32_t texts[256];
    const std::int32_t n = formHelpScriptTexts(p, texts, 256);
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < n && i < 256; ++i)
        total += pagesOf(texts[i]);
    totalPages = std::uint8_t(total < 255 ? total : 255);
}

void formHelpPages::showMessage(std::uint32_t text)
{
    // With a full history newest stays unchanged, which is how runScript notices that the text was
    // skipped.
    if (newest + 1 >= kFormHelpHistory)
        return;
    ++newest;
    current = newest;
    page = 0;
    lastShownPage = 0;
    close();
    window = formMessageWindowCreate(argument, kHelpKind, style, kFormHelpTitle);
    if (window != nullptr) {
        window->showBox(1, 0);
        // The bar counts pages of the whole script, matching the page position drawPage passes to
        // setScroll.
        window->setScrollBar(totalPages);
    }
    historyText[newest] = text;
    historyPages[newest] = std::uint8_t(pagesOf(text));
    drawPage();
    state = kWait;
}

void formHelpPages::drawPage()
{
    if (current < 0 || current > newest)
        return;
    const std::uint32_t text = historyText[current];
    const std::int32_t lines = linesOf(text);
    const std::int32_t first = std::int32_t(page) * linesPerPage;
    atEnd = first + linesPerPage >= lines ? 1 : 0;
    // Pages of the earlier texts: after texts of 2 and 3 pages, page 1 of the third sits at
    // position 6.
    std::int32_t before = 0;
    for (std::int32_t i = 0; i < current; ++i)
        before += historyPages[i];
    if (window != nullptr) {
        window->setFirstText(mnStrGet(text), first, linesPerPage);
        window->setScroll(before + page);
    }
}

// Looks ahead without moving script; an unresolvable script counts as ended.
std::uint32_t formHelpPages::nextOperation() const
{
    const std::uint32_t* p = resolve(script);
    return p != nullptr ? (*p & 0xFFFF) : 0;
}

void formHelpPages::runScript()
{
    for (int guard = 0; guard < 4096; ++guard) {
        script = resolve(script);
        if (script == nullptr || (*script & 0xFFFF) == 0) {
            state = kFinished;
            return;
        }
        const std::uint32_t op = *script & 0xFFFF;
        if (op == 1) {
            const std::uint32_t text = script[1];
            // Moved past the text first, so the next run continues behind it.
            script += 2;
            const std::int32_t before = newest;
            showMessage(text);
            if (newest != before)
                return;
            continue;
        }
        if (op == 2)
            style = std::uint8_t(*script >> 16);
        ++script;
    }
    state = kFinished;
}

// Answers 0 to run the script on, 1 to stay, 3 to close. Directions are tested as bits because
// they may combine, buttons as whole words.
std::int32_t formHelpPages::input(std::uint32_t keys)
{
    if (keys & kUp) {
        if (page == 0 && current == 0)
            return 1;
        if (page == 0) {
            --current;
            // Going back enters the earlier text at its last page: with 3 pages, page 2.
            page = std::uint8_t(historyPages[current] > 0 ? historyPages[current] - 1 : 0);
        } else {
            --page;
        }
        drawPage();
        formMenuSound(11, side);
        return 1;
    }
    if (keys & kDown) {
        // True at the furthest point read so far. Anywhere earlier, down only replays history and
        // leaves the script alone.
        if (current == newest && page == lastShownPage) {
            if (atEnd) {
                if (state == kFinished)
                    return 1;
                // No page sound when the script is about to end, since the box then keeps its
                // text.
                if (nextOperation() != 0)
                    formMenuSound(11, side);
                return 0;
            }
            ++page;
            lastShownPage = page;
        } else if (page + 1 < historyPages[current]) {
            ++page;
        } else {
            ++current;
            page = 0;
        }
        drawPage();
        formMenuSound(11, side);
        return 1;
    }
    if (keys == kDecide) {
        formMenuSound(0, side);
        return 3;
    }
    if (keys == kCancel) {
        formMenuSound(3, side);
        return 3;
    }
    if (keys == kHelp) {
        formMenuSound(7, side);
        return 3;
    }
    return 1;
}

std::int32_t formHelpPages::step(std::uint32_t keys)
{
    if (script == nullptr && state != kClosing && state != kClosed)
        return 0;
    switch (state) {
    case kRun:
        runScript();
        break;
    case kWait: {
        const std::int32_t r = input(keys);
        if (r == 0) {
            // Set before the call because runScript replaces it with kWait or kFinished; the next
            // text appears in the same frame as the key.
            state = kRun;
            runScript();
        } else if (r == 3) {
            state = kClosing;
        }
        break;
    }
    case kFinished:
        // In this state input never answers 0, so only closing needs handling.
        if (input(keys) == 3)
            state = kClosing;
        break;
    case kClosing:
        close();
        reset();
        return 0;
    default:
        reset();
        return 0;
    }
    return 1;
}
