#pragma once
// The editor's help: a small script per topic shows help messages one
// after the other in the editor's message box, each split into pages; the
// user pages forwards and backwards through every page seen so far and
// closes with decide, cancel or the help button.
//
// A script is a list of 32-bit words, the operation in the low 16 bits and
// its argument in the high 16 bits: 0 end; 1 show the message whose text
// id is the next word; 2 set the message style to the argument; 3 go on
// with the script of the next word's number (scripts share tails so).
#include <cstdint>

class formMessageWindow;

constexpr std::int32_t kFormHelpTopics = 39;      // topic 0 none, 1..38
constexpr std::int32_t kFormHelpHistory = 30;     // messages one help shows at most
constexpr std::uint32_t kFormHelpTitle = 0x10C0008;

// The script of a topic (1..38) or of a shared tail (numbers from 39 on);
// none for 0 or a number without one.
const std::uint32_t* formHelpScripts(std::int32_t number);
// The text ids a script shows, in order, following its jumps (at most
// `max`); answers how many.
std::int32_t formHelpScriptTexts(const std::uint32_t* script, std::uint32_t* out, std::int32_t max);

class formHelpPages {
public:
    formHelpPages() = default;
    ~formHelpPages();
    formHelpPages(const formHelpPages&) = delete;
    formHelpPages& operator=(const formHelpPages&) = delete;

    void start(std::int32_t topic, std::uint8_t side, std::uint8_t argument);
    // Runs a script of its own (the topics' start after their look-up).
    void startScript(const std::uint32_t* script, std::uint8_t side, std::uint8_t argument);
    // One frame with the side's editor key bits: 1 while running, 0 idle.
    std::int32_t step(std::uint32_t keys);
    void reset();
    void close();

    const std::uint32_t* script = nullptr;
    std::uint8_t side = 0;
    std::uint8_t argument = 0;
    std::uint8_t totalPages = 0;
    std::uint8_t style = 0;
    std::int32_t newest = -1;
    std::uint8_t lastShownPage = 0;
    std::int32_t current = 0;
    std::uint8_t page = 0;
    std::uint8_t atEnd = 0;
    std::uint8_t linesPerPage = 1;
    std::uint8_t state = 0;
    std::uint32_t historyText[kFormHelpHistory] = {};
    std::uint8_t historyPages[kFormHelpHistory] = {};
    formMessageWindow* window = nullptr;

private:
    void runScript();
    void showMessage(std::uint32_t text);
    void drawPage();
    std::int32_t input(std::uint32_t keys);
    std::int32_t pagesOf(std::uint32_t text) const;
    std::int32_t linesOf(std::uint32_t text) const;
    // The next operation the script would run (after its jumps).
    std::uint32_t nextOperation() const;
};
