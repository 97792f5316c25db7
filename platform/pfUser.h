#pragma once
// Operating-system stand-in: facts about the user (documents folder, locale).
#include <cstdint>
#include <string>

namespace pf {

// The user's home folder: $HOME, else the password database, else "".
std::string homeFolder();

// The user's documents folder, without a trailing separator: the
// XDG_DOCUMENTS_DIR of the user-dirs.dirs file in the XDG configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), else the home folder, else ".".
std::string documentsFolder();

struct UserLocale {
    std::string language;  // ISO 639 code, lower case ("fr")
    std::string country;   // ISO 3166 code, upper case ("CA"), or empty
};

// The locale for messages: the first set of LC_ALL, LC_MESSAGES and LANG,
// parsed as language[_COUNTRY][.codeset][@modifier]. "C", "POSIX", nothing
// set or an unreadable value give English without a country.
UserLocale userLocale();

// Parses one locale name as userLocale does.
UserLocale parseLocaleName(const std::string& name);

// The Windows-style primary language number of an ISO 639 language code
// (0x09 English, 0x0C French, 0x07 German, 0x10 Italian, 0x0A Spanish,
// 0x16 Portuguese, ...); 0 (neutral) for a language without one.
std::uint16_t primaryLanguageId(const std::string& language);

// primaryLanguageId of the user's locale.
std::uint16_t userPrimaryLanguageId();

}  // namespace pf
