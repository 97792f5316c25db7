/*
 * Works out the user's home and documents folders and the language from the environment, with the
 * password database and the xdg user-dirs file as further sources. The documents folder starts
 * from the home folder, which supplies both the default config path and the value of $HOME, and
 * falls back to home itself. The language path takes the first locale variable that is not empty,
 * splits its name into language and country, and looks the language up in a table of numbers.
 * Nothing is cached, so a later call sees a changed environment.
 */
#include "platform/pfUser.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace pf {
namespace {

std::string envValue(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void stripTrailingSeparators(std::string& path)
{
    // Stops at one character, so the root folder stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

// One XDG_DOCUMENTS_DIR line of user-dirs.dirs, read the way the xdg tools
// read it: a quoted value that starts with "$HOME" or "/", backslash escapes
// the next character. Other forms are not valid and are ignored.
bool parseDocumentsLine(const std::string& line, const std::string& home, std::string& out)
{
    static const std::string key = "XDG_DOCUMENTS_DIR";
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    skipBlanks();
    // A longer name with this prefix passes here but fails at the test for "=".
    if (line.compare(i, key.size(), key) != 0)
        return false;
    i += key.size();
    skipBlanks();
    if (i >= line.size() || line[i] != '=')
        return false;
    ++i;
    skipBlanks();
    if (i >= line.size() || line[i] != '"')
        return false;
    ++i;

    std::string value;
    // With home /home/u, "$HOME/Docs" becomes /home/u/Docs.
    if (line.compare(i, 5, "$HOME") == 0) {
        i += 5;
        if (i < line.size() && line[i] != '/' && line[i] != '"')
            return false;  // "$HOMEX" is some other variable
        if (home.empty())
            return false;
        value = home;
    } else if (i >= line.size() || line[i] != '/') {
        return false;
    }

    bool closed = false;
    while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
            closed = true;
            break;
        }
        // An escaped quote is taken as text and does not end the value.
        if (c == '\\' && i < line.size())
            c = line[i++];
        value += c;
    }
    // out is written only after the whole value has been read, so a bad line keeps an earlier
    // valid one.
    if (!closed)
        return false;
    stripTrailingSeparators(value);
    out = value;
    return true;
}

// Several iso names may share one number: no, nb and nn all give 0x14.
struct LanguageNumber {
    const char* iso;
    std::uint16_t id;
};

// Primary language numbers of the Windows language ids.
constexpr LanguageNumber kLanguageNumbers[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05},
    {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A},
    {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F},
    {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"no", 0x14},
    {"nb", 0x14}, {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"rm", 0x17},
    {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sr", 0x1A}, {"bs", 0x1A},
    {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},
    {"ur", 0x20}, {"id", 0x21}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24},
    {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"fa", 0x29}, {"vi", 0x2A},
    {"hy", 0x2B}, {"eu", 0x2D}, {"mk", 0x2F}, {"af", 0x36}, {"ka", 0x37},
    {"hi", 0x39}, {"ms", 0x3E}, {"sw", 0x41}, {"gl", 0x56}, {"cy", 0x52},
    {"ga", 0x3C},
};

}  // namespace

std::string homeFolder()
{
    std::string home = envValue("HOME");
    if (!home.empty())
        return home;
    long len = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no limit to give; 16384 is used then.
    std::vector<char> buf(len > 0 ? static_cast<std::size_t>(len) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A missing entry is a success with found left null. The returned string copies pw_dir, which
    // points into buf.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string documentsFolder()
{
    std::string home = homeFolder();
    stripTrailingSeparators(home);

    // A relative XDG_CONFIG_HOME is invalid and ignored.
    std::string config = envValue("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
        config = home.empty() ? std::string() : home + "/.config";

    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        std::string line;
        std::string documents;
        // The last valid line wins, as with the xdg tools.
        while (in && std::getline(in, line))
            parseDocumentsLine(line, home, documents);
        if (!documents.empty())
            return documents;
    }
    if (!home.empty())
        return home;
    return ".";
}

UserLocale parseLocaleName(const std::string& name)
{
    UserLocale english{"en", ""};
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0)
        return english;

    std::size_t i = 0;
    std::string language;
    // The casts keep bytes above 127 from reaching isalpha as negative values, which would be
    // undefined.
    while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])))
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i++])));
    // "pt_BR.UTF-8" passes and gives pt and BR, while "en-US" stops at the hyphen and gives plain
    // English.
    if (language.empty() || (i < name.size() && name[i] != '_' && name[i] != '.' && name[i] != '@'))
        return english;

    std::string country;
    if (i < name.size() && name[i] == '_') {
        ++i;
        while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])))
            country += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i++])));
    }
    return {language, country};
}

UserLocale userLocale()
{
    // The first non-empty variable decides, even if its name cannot be parsed and yields English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = envValue(var);
        if (!v.empty())
            return parseLocaleName(v);
    }
    return parseLocaleName("");
}

std::uint16_t primaryLanguageId(const std::string& language)
{
    for (const auto& entry : kLanguageNumbers)
        if (language == entry.iso)
            return entry.id;
    // 0 means unknown; the table match is exact, so the language must be in lower case.
    return 0;
}

std::uint16_t userPrimaryLanguageId()
{
    return primaryLanguageId(userLocale().language);
}

}  // namespace pf
