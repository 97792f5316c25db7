/*
 * Holds the number label's text id, shared by the whole editor, and turns small codes into short
 * display texts. init sets the label and the line rules together, and a later call replaces both.
 */
#include "prg/formation/formHelpText.h"

#include <cstdio>

#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextFit.h"

namespace {

std::uint32_t gNumberLabel = 0x3F000F;

}  // namespace

namespace formHelp {

void init(std::int32_t languageMode, bool guideFlag)
{
    mnTextSetLineRules(languageMode == 5);
    gNumberLabel = guideFlag ? 0x3F0027 : 0x3F000F;
}

std::uint32_t numberLabelText() { return gNumberLabel; }

void sideLetter(char* buffer, std::size_t size, std::int32_t value)
{
    // A null or zero-sized buffer is left alone; otherwise snprintf cuts the text to fit and
    // always terminates it.
    if (buffer == nullptr || size == 0)
        return;
    const char* s = value == 1 ? "L" : value == 2 ? "R" : value == 3 ? "T" : " ";
    std::snprintf(buffer, size, "%s", s);
}

void presetName(char* buffer, std::size_t size, std::int32_t preset)
{
    if (buffer == nullptr || size == 0)
        return;
    if (preset == 0)
        std::snprintf(buffer, size, "%s", mnStrGet(0x3F0000));
    else if (preset == 9)
        std::snprintf(buffer, size, "%s", mnStrGet(0x3D0020));
    else if (preset >= 1 && preset <= 8)
        datmanFormationBaseName(preset, buffer, size);
}

const char* fourWayText(std::int32_t index)
{
    // The range check comes before the cast, so -1 cannot wrap into a huge text id.
    if (index < 0 || index > 3)
        return " ";
    return mnStrGet(0x3F0005 + std::uint32_t(index));
}

}  // namespace formHelp
