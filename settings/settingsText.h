#pragma once
// The settings program's texts: its "STRD" text table (resource 190, unit
// 920, six languages) read into the engine's text table, the language chosen
// from the user's locale, and the "TEXT_ID_<n>" placeholders of the dialogs'
// captions replaced by the texts of that language.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace settingsTool {

constexpr std::uint32_t kTextResource = 190;
constexpr std::uint16_t kTextUnit = 920;

// Reads a "STRD" table from the stream; false when it is not one.
bool textTableRead(std::istream& in);
// Reads the built-in table (resource 190); false when it is missing or bad.
bool textTableReadResource();
// Chooses the language of later look-ups (codes are cut to four characters).
void textTableSetLanguage(const char* country, const char* language);
// Chooses the language of the user's locale.
void textTableSetUserLanguage();

// The UTF-8 text of entry n of unit 920 in the chosen language, "" when
// there is none.
std::string textGet(int n);
std::wstring textToWide(const char* text);

// The caption that replaces `caption`, when it holds "TEXT_ID_" followed by
// a number (leading blanks skipped): the text of that number, "" when the
// table lacks it. Nothing for a caption without a placeholder.
std::optional<std::string> captionReplaceText(const std::string& caption);

// Text numbers the program shows.
enum TextNumber : int {
    kTextSettings = 3,
    kTextLowSpecWarning = 8,
    kTextCancel = 30,
    kTextDisplayTitle = 32,
    kTextQuality = 37,
    kTextPushAnyButton = 47,
    kTextKeyboard = 50,
    kTextXInputHelp = 70,
    kTextDirectInputHelp = 71,
    kTextController = 78,
    kTextQualityRefused = 82,
    kTextOnlyWindows = 97,
    kTextOnlyFullScreen = 98,
    kTextWriteFailed = 131,
};

}  // namespace settingsTool
