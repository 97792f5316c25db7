/*
 * Fills the engine's text table from a stream or the built-in resource, picks its language, and
 * turns dialog captions that hold a placeholder into texts. The table and the chosen language live
 * behind the zq calls, so nothing is kept here between calls. A look-up that finds nothing gives
 * an empty string, never a null pointer.
 */
#include "settings/settingsText.h"

#include <cctype>
#include <istream>

#include "platform/pfUser.h"
#include "settings/qul/storage/memory_streambuf.h"
#include "zq/zqResource.h"
#include "zq/zqTextTable.h"

namespace settingsTool {

bool textTableRead(std::istream& in) { return zqTextTableLoad(in); }

bool textTableReadResource()
{
    const zqResourceData res = zqFindResource(kTextResource);
    if (!res.data)
        return false;
    qul::storage::memory_streambuf buf(res.data, res.size);
    std::istream in(&buf);
    return textTableRead(in);
}

void textTableSetLanguage(const char* country, const char* language)
{
    zqTextTableSetLanguage(language, country);
}

void textTableSetUserLanguage()
{
    const pf::UserLocale locale = pf::userLocale();
    textTableSetLanguage(locale.country.c_str(), locale.language.c_str());
}

std::string textGet(int n)
{
    const char* t = zqTextTableGet(zqTextIdMake(kTextUnit, static_cast<std::uint16_t>(n)));
    return t ? std::string(t) : std::string();
}

std::wstring textToWide(const char* text) { return zqTextToWide(text); }

std::optional<std::string> captionReplaceText(const std::string& caption)
{
    static const std::string kMark = "TEXT_ID_";
    if (caption.empty())
        return std::nullopt;
    const std::size_t at = caption.find(kMark);
    if (at == std::string::npos)
        return std::nullopt;
    // Blanks after the mark are skipped, so "TEXT_ID_ 078" gives 78. With no digit at all, n stays
    // 0 and entry 0 is looked up.
    std::size_t i = at + kMark.size();
    while (i < caption.size() && (caption[i] == ' ' || caption[i] == '\t'))
        ++i;
    long n = 0;
    while (i < caption.size() && std::isdigit(static_cast<unsigned char>(caption[i]))) {
        // Only the low 16 bits name an entry; stop growing long before
        // the number could overflow.
        if (n < 0x10000)
            n = n * 10 + (caption[i] - '0');
        ++i;
    }
    // Without this test textGet would cut the number to 16 bits, and 65539 would show entry 3.
    if (n >= 0x10000)
        return std::string();
    return textGet(static_cast<int>(n));
}

}  // namespace settingsTool
