// The help pages: scripts, paging through messages, the history limit and
// closing; the topics' scripts.
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/formation/formFormationMessage.h"
#include "prg/formation/formHelpPages.h"

namespace {

using formtest::textOf;

// Drives the help reader one step at a time with key words and checks its page, history, sounds
// and window after each step. The fixture fills text unit 0x11E with the messages the scripts
// name, and a sink stores each sound slot in gSounds. A test starts a script or a topic, calls
// step(0) to bring up the window, then sends keys. It clears gSounds before the step whose sound
// matters.
std::vector<int> gSounds;
void recordSound(std::int32_t, std::int32_t slot) { gSounds.push_back(slot); }

constexpr std::uint32_t kUp = 0x1, kDown = 0x2;

// A line of the normal box is 49 characters: these words fill one each.
std::string lines(int n)
{
    // Two words would need 81 characters, so each wraps onto its own line. With four lines a page,
    // lines(6) gives a to d on page 0 and e and f on page 1.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? " " : "") + std::string(40, char('a' + i));
    return s;
}

class HelpPages : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        gSounds.clear();
        formMenuSoundSinkSet(&recordSound);
        std::vector<std::pair<std::uint16_t, std::string>> e = {{1, "Short help."}, {2, lines(6)}, {3, "Second."}};
        // Ids 0x100 to 0x127 give more one-line messages than the history can hold.
        for (std::uint16_t i = 0; i < 40; ++i)
            e.push_back({std::uint16_t(0x100 + i), "Message " + std::to_string(i)});
        texts(0x11E, e);
    }
    void TearDown() override
    {
        // Detaches the recorder, so that sounds played after this test no longer reach gSounds.
        formMenuSoundSinkSet(nullptr);
        formtest::EditorWindows::TearDown();
    }
    std::string shown(const formHelpPages& h) { return textOf(formNodeText(h.window->boxes[0])); }
};

TEST_F(HelpPages, TopicZeroStartsNothingAndIsSilent)
{
    formHelpPages h;
    // Topic 0 has no script, so nothing opens and step answers 0 at once, as it does after a
    // close.
    h.start(0, 0, 0);
    EXPECT_EQ(h.script, nullptr);
    EXPECT_EQ(h.step(0), 0);
    EXPECT_TRUE(gSounds.empty());
}

TEST_F(HelpPages, AOnePageMessageAloneEndsOnTheFirstDown)
{
    // In a script a 1 is followed by a text id, with the unit in the upper 16 bits, and a 0 ends
    // it.
    static const std::uint32_t script[] = {2, 1, 0x11E0001, 0};
    formHelpPages h;
    h.startScript(script, 1, 0);
    EXPECT_EQ(gSounds, std::vector<int>{6});
    EXPECT_EQ(h.linesPerPage, 4);
    EXPECT_EQ(h.totalPages, 1);
    EXPECT_EQ(h.step(0), 1);
    ASSERT_NE(h.window, nullptr);
    EXPECT_EQ(shown(h), "Short help.");
    EXPECT_EQ(h.atEnd, 1);
    gSounds.clear();
    EXPECT_EQ(h.step(kDown), 1);
    EXPECT_EQ(h.state, 2);
    // Nothing follows: no page sound.
    EXPECT_TRUE(gSounds.empty());
    // The closing step still answers 1. The window goes away on the step after it, so a caller has
    // to keep stepping until it gets 0.
    EXPECT_EQ(h.step(0x100), 1);
    EXPECT_EQ(gSounds, std::vector<int>{0});
    EXPECT_EQ(h.step(0), 0);
    EXPECT_EQ(h.window, nullptr);
}

TEST_F(HelpPages, PagingBackFromTheSecondMessageShowsTheFirstsLastPage)
{
    static const std::uint32_t script[] = {1, 0x11E0002, 1, 0x11E0003, 0};
    formHelpPages h;
    h.startScript(script, 0, 0);
    // Six lines at four a page make two pages, and the second message adds one.
    EXPECT_EQ(h.totalPages, 3);
    h.step(0);
    EXPECT_EQ(h.historyPages[0], 2);
    EXPECT_EQ(h.atEnd, 0);
    const std::string first = shown(h);
    EXPECT_EQ(first.substr(0, 40), std::string(40, 'a'));
    gSounds.clear();
    h.step(kDown);
    EXPECT_EQ(h.page, 1);
    EXPECT_EQ(h.atEnd, 1);
    EXPECT_EQ(shown(h), std::string(40, 'e') + "\n" + std::string(40, 'f'));
    h.step(kDown);
    EXPECT_EQ(h.current, 1);
    EXPECT_EQ(shown(h), "Second.");
    // Two of the three pages lie before this one, hence 2/3.
    EXPECT_FLOAT_EQ(h.window->scrollPosition, 2.0f / 3.0f);
    EXPECT_EQ(gSounds, (std::vector<int>{11, 11}));
    // Up from a message's first page goes to the last page of the message before it, not to its
    // first.
    h.step(kUp);
    EXPECT_EQ(h.current, 0);
    EXPECT_EQ(h.page, 1);
    EXPECT_EQ(shown(h), std::string(40, 'e') + "\n" + std::string(40, 'f'));
    h.step(kUp);
    EXPECT_EQ(h.page, 0);
    gSounds.clear();
    // On the first page of the first message up moves nothing.
    h.step(kUp);
    EXPECT_EQ(h.page, 0);
    EXPECT_TRUE(gSounds.empty());
    // Down again walks the pages seen, then back to the newest message.
    h.step(kDown);
    h.step(kDown);
    EXPECT_EQ(h.current, 1);
    EXPECT_EQ(h.page, 0);
}

TEST_F(HelpPages, TheThirtyFirstMessageIsNotShown)
{
    std::vector<std::uint32_t> script;
    for (std::uint32_t i = 0; i < 31; ++i) {
        script.push_back(1);
        script.push_back(0x11E0100 + i);
    }
    script.push_back(0);
    formHelpPages h;
    h.startScript(script.data(), 0, 0);
    h.step(0);
    // The bound of 40 ends the loop even if the state never leaves 1.
    for (int i = 0; i < 40 && h.state == 1; ++i)
        h.step(kDown);
    EXPECT_EQ(h.state, 2);
    // The history holds 30 messages, indexes 0 to 29. Message 30, the 31st, is never taken, and
    // the reader ends on message 29.
    EXPECT_EQ(h.newest, kFormHelpHistory - 1);
    EXPECT_EQ(h.historyText[29], 0x11E0100u + 29);
    EXPECT_EQ(shown(h), "Message 29");
}

TEST_F(HelpPages, CancelAndTheHelpButtonClose)
{
    const struct {
        std::uint32_t key;
        int sound;
    } cases[] = {{0x200, 3}, {0x40000, 7}};
    for (const auto& c : cases) {
        formHelpPages h;
        h.start(1, 0, 0);
        h.step(0);
        gSounds.clear();
        // Either key closes in two steps, as decide does, but each has its own sound.
        EXPECT_EQ(h.step(c.key), 1);
        EXPECT_EQ(gSounds, std::vector<int>{c.sound});
        EXPECT_EQ(h.step(0), 0);
        EXPECT_EQ(h.window, nullptr);
        EXPECT_EQ(h.script, nullptr);
    }
}

TEST(HelpScripts, EveryTopicShowsTextsOfTheEditorsUnit)
{
    EXPECT_EQ(formHelpScripts(0), nullptr);
    std::uint32_t texts[64];
    ASSERT_EQ(formHelpScriptTexts(formHelpScripts(1), texts, 64), 4);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(texts[i], 0x11E0003u + i);
    for (int topic = 2; topic < kFormHelpTopics; ++topic) {
        const std::int32_t n = formHelpScriptTexts(formHelpScripts(topic), texts, 64);
        ASSERT_GE(n, 2) << topic;
        // The upper half of a text id is its unit, so this holds for every entry of 0x11E.
        for (std::int32_t i = 0; i < n; ++i)
            EXPECT_EQ(texts[i] >> 16, 0x11Eu) << topic;
    }
    for (int m = 1; m <= 32; ++m) {
        const formMessageDef* d = formMessageDefinition(m);
        ASSERT_NE(d, nullptr) << m;
        EXPECT_EQ(d->texts[0] >> 16, 0x11Eu);
    }
    EXPECT_EQ(formMessageDefinition(0), nullptr);
    EXPECT_EQ(formMessageDefinition(33), nullptr);
}

}  // namespace
