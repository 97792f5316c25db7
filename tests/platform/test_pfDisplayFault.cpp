// A fault while the window is made, with the display's server still there,
// gone, or replaced by a new server on the same display number: only a
// server that is still the one the guard began with keeps the fault's
// usual handling; otherwise the process ends as a display loss.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/pfWindow.h"
#include "support/klvTestTempDir.h"
#include "support/klvTestXServer.h"

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(DisplayFaultGuard, AFaultEndsAsADisplayLossOnlyWhenItsServerIsNoLongerThere)
{
    if (!klvtest::HeldXServer::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    enum class Then { KeepsRunning, Goes, IsReplaced };
    struct Case {
        const char* what;
        Then then;
        bool lost;
    };
    const Case cases[] = {
        {"the server keeps running", Then::KeepsRunning, false},
        {"the server goes", Then::Goes, true},
        // The number is free again once the server has gone: a new server on
        // it answers the socket, but it is not the display the window was
        // being made on.
        {"a new server takes the number", Then::IsReplaced, true},
    };
    klvtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        klvtest::HeldXServer x;
        ASSERT_TRUE(x.start());
        const std::string err = dir / "fault.err";
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        const std::string display = "DISPLAY=" + x.display();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The window's maker: the guard held, the fault raised once the
            // test has done to the server what the case says.
            const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 2);
            putenv(const_cast<char*>(display.c_str()));
            pf::DisplayFaultGuard guard;
            char byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(go[0], &byte, 1);
            raise(SIGSEGV);
            // A fault that is not the display's is handed back to its usual
            // handling, which a real fault meets when its instruction runs
            // again; a raised one does not come again: the child ends here.
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        if (c.then != Then::KeepsRunning)
            x.stop();
        if (c.then == Then::IsReplaced) {
            ASSERT_TRUE(x.start());
        }
        ASSERT_EQ(write(go[1], &byte, 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        close(go[1]);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.lost ? pf::kExitDisplayLost : 0);
        EXPECT_EQ(readAll(err).find("the connection to the display was lost") != std::string::npos, c.lost)
            << readAll(err);
    }
}
