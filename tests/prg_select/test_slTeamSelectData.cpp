// The default data set's team selection texts as the game reads them, in
// each of the six languages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/select/slTeamSelectControl.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the archive named "rv_" plus the letter, unpacks its menu text entry and gathers the texts
// of the ".str" files in it. A key holds the unit number in the high 16 bits and the entry id in
// the low ones: unit 0x6C, entry 0x99 gives 0x006C0099. Failed expectations don't stop it, so the
// map can come back partial or empty.
std::map<std::uint32_t, std::string> languageTexts(const std::string& letter)
{
    std::map<std::uint32_t, std::string> texts;
    const Bytes image = klvtest::defaultArchive("rv_" + letter + sysFileImageExtension);
    const Bytes block = klvtest::unpacked(klvtest::archiveEntry(image, sysFileIdIndex(sysFileIdMenuLangTexts)));
    EXPECT_FALSE(block.empty());
    EXPECT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        const std::string s = name;
        // The length is tested first: on a shorter name size() - 4 would wrap round and substr
        // would throw.
        if (s.size() < 4 || s.substr(s.size() - 4) != ".str")
            return true;
        mnStrDataUnit unit;
        EXPECT_TRUE(mnStrUnitParse(d, n, &unit)) << s;
        // Entries with a null text get no key; the others are copied into strings, so the map
        // outlives the unpacked block.
        for (const mnStrEntry& e : unit.entries)
            if (e.text != nullptr)
                texts[std::uint32_t(unit.unit) << 16 | e.id] = e.text;
        return true;
    }));
    return texts;
}

TEST(TeamSelectData, EveryLanguageHasThePagesTexts)
{
    std::vector<std::uint32_t> ids = {0x006C003A, 0x006C0099, 0x006C006E, 0x006C006F};
    for (std::uint32_t id : kSlCategory0Texts)
        ids.push_back(id);
    // Entry 0 is left out; only 1 to 7 must have a text.
    for (std::size_t i = 1; i < 8; ++i)
        ids.push_back(kSlCategory1Texts[i]);
    const std::map<std::string, std::string> question = {
        {"e", "Stop choosing the teams?"},
        {"f", "Arrêter le choix des équipes ?"},
        {"g", "Teamauswahl beenden?"},
        {"i", "Interrompere la scelta delle squadre?"},
        {"s", "¿Dejar de elegir los equipos?"},
        {"q", "Parar a escolha das equipas?"}};
    for (const auto& [letter, text] : question) {
        SCOPED_TRACE(letter);
        // Not const, because operator[] adds an empty string for an absent id, so absent and empty
        // texts fail alike.
        std::map<std::uint32_t, std::string> texts = languageTexts(letter);
        for (std::uint32_t id : ids)
            EXPECT_FALSE(texts[id].empty()) << std::hex << id;
        EXPECT_EQ(texts[0x006C0099], text);
    }
}

}  // namespace
