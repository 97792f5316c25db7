// The pause menu's controls page headless: the category wrap, the press
// swallowed while a change is pending, and the text a category builds.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "prg/gi/gmPauseOperation.h"
#include "prg/mn/mnStr.h"

namespace {

std::vector<std::string> lines(const std::string& s)
{
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == '\n')
            out.emplace_back();
        else
            out.back().push_back(ch);
    }
    return out;
}

// Each id reads as its own number; 0x1060038 is missing.
const char* byNumber(std::uint32_t id)
{
    static std::string keep[4];
    static int next = 0;
    if (id == 0x1060038)
        return nullptr;
    std::string& s = keep[next++ % 4];
    char b[16];
    std::snprintf(b, sizeof b, "T%X", unsigned(id));
    s = b;
    return s.c_str();
}

const char* huge(std::uint32_t)
{
    static const std::string s(3000, 'x');
    return s.c_str();
}

TEST(PauseOperation, NextFiveTimesReturnsToTheFirstCategoryAndPreviousWraps)
{
    std::unique_ptr<giPauseOperationPage> page(giPauseOperationPageCreate(0));
    ASSERT_NE(page, nullptr);
    giPauseOperationControl* c = page->controller;
    const std::int32_t seen[5] = {1, 2, 3, 4, 0};
    for (std::int32_t i = 0; i < 5; ++i) {
        c->step(1);
        EXPECT_EQ(c->category, seen[i]);
        EXPECT_EQ(c->request, 1);
        EXPECT_EQ(c->soundAsked, 11);
        EXPECT_EQ(page->resultFromCode(253), 0);
        EXPECT_EQ(c->request, 0);
        EXPECT_EQ(page->buffer, giPauseOperationText(seen[i]));
    }
    c->step(-1);
    EXPECT_EQ(c->category, 4);
    // A second press before the change is taken is swallowed without a
    // sound, and so is a close.
    c->step(-1);
    EXPECT_EQ(c->category, 4);
    EXPECT_EQ(c->soundAsked, 0);
    c->requestClose();
    EXPECT_EQ(c->request, 1);
    page->resultFromCode(253);
    c->requestClose();
    EXPECT_EQ(page->resultFromCode(253), 2);
}

TEST(PauseOperation, HeadingsAreHighlightedAndAMissingTextKeepsItsLine)
{
    // Category 3: two headings, each followed by two lines; the second
    // heading's first line is missing.
    const std::string h = "\x11" "c50c3ffff", n = "\x11" "cf8f8f8ff";
    const std::vector<std::string> want = {h + "T38001A" + n, "T1060037", std::string(kMnNoString),
                                           h + "T38001B" + n, "T1060039", "T106003A"};
    EXPECT_EQ(lines(giPauseOperationText(3, &byNumber)), want);
    // Category 2 has no heading: its first line starts the text.
    EXPECT_EQ(giPauseOperationText(2, &byNumber), "T1060033\nT1060034\nT1060035\nT1060036");
    // Every category has as many lines as entries.
    const std::size_t counts[5] = {83, 15, 4, 6, 42};
    for (std::int32_t k = 0; k < 5; ++k)
        EXPECT_EQ(lines(giPauseOperationText(k, &byNumber)).size(), counts[k]) << k;
}

TEST(PauseOperation, ACategoryTextStaysWithinItsBuffer)
{
    const std::string s = giPauseOperationText(0, &huge);
    EXPECT_EQ(s.size(), kGiPauseTextMax);
    EXPECT_EQ(s.substr(0, 9), "\x11" "c50c3fff");
}

}  // namespace
