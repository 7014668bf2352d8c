// The controller-sim program: options, the link while it runs, the frame
// log file, and a clean exit on SIGTERM and SIGINT.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "SimTestSupport.h"

// The child inherits the test's environment through posix_spawn.
extern char** environ;

using namespace simtest;

namespace {

pid_t Spawn(std::vector<std::string> args) {
    // The program path also becomes argv[0].
    args.insert(args.begin(), CONTROLLER_SIM_PATH);
    std::vector<char*> argv;
    // The char pointers point into `args`, which outlives the posix_spawn call.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // A spawn failure gives -1, which the callers' ASSERT_GT catches.
    if (::posix_spawn(&pid, CONTROLLER_SIM_PATH, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

bool WaitForLink(const std::string& link) {
    // Polls every 10 ms up to 500 times, about 5 s, for the program to make its link.
    for (int i = 0; i < 500; ++i) {
        if (FileExists(link)) return true;
        ::usleep(10000);
    }
    return false;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal gives -1, so only a normal exit with status 0 passes the clean-exit check.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadWholeFile(const std::string& path) {
    std::string text;
    // A file that cannot be opened reads as empty, so the find below fails.
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[1024];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace

TEST(ControllerSimProgram, ServesTheLinkAndExitsCleanlyOnEitherSignal) {
    for (int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        TempDir dir;
        const std::string link = dir.Path() + "/COM3";
        const std::string scenario = dir.Path() + "/machine.ini";
        std::FILE* f = std::fopen(scenario.c_str(), "w");
        // InputC=99 shows in the status answer's `c` field only if the scenario was loaded.
        std::fputs("[Inputs]\nInputC=99\n", f);
        std::fclose(f);
        const pid_t pid = Spawn({"--dir", dir.Path(), "--port", "3", "--scenario", scenario, "--log",
                                 dir.Path() + "/frames.log"});
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForLink(link));
        {
            LineClient console(link);
            ASSERT_TRUE(console.IsOpen());
            const StatusAnswer s = DecodeStatus(console.Exchange(StatusFrame({}), 45));
            EXPECT_EQ(s.c, 99);
        }
        ASSERT_EQ(::kill(pid, signal_number), 0);
        EXPECT_EQ(ExitStatus(pid), 0);
        // The link must be gone after the signal, since Stop removes it before exit.
        EXPECT_FALSE(FileExists(link));
        EXPECT_NE(ReadWholeFile(dir.Path() + "/frames.log").find("status exchange"), std::string::npos);
    }
}

TEST(ControllerSimProgram, RefusesBadOptions) {
    TempDir dir;
    // The cases are a missing --port, a non-numeric port, port 0 out of range, an unknown option,
    // and an unreadable scenario. Each one fails before the endpoint starts.
    const std::vector<std::vector<std::string>> bad = {
        {"--dir", dir.Path()},
        {"--dir", dir.Path(), "--port", "x"},
        {"--dir", dir.Path(), "--port", "0"},
        {"--dir", dir.Path(), "--port", "1", "--speed", "5"},
        {"--dir", dir.Path(), "--port", "1", "--scenario", dir.Path() + "/missing.ini"},
    };
    for (const auto& args : bad) {
        const pid_t pid = Spawn(args);
        ASSERT_GT(pid, 0);
        EXPECT_NE(ExitStatus(pid), 0);
        // No COM1 link may be left behind by a refused start.
        EXPECT_FALSE(FileExists(dir.Path() + "/COM1"));
    }
}
