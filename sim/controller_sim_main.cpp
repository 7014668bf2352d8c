// controller-sim: the simulated motion controller on a pseudo-terminal.
//   controller-sim --dir D --port N [--scenario F] [--log F] [--realtime]
// Makes D/COM<N> point to the terminal side and serves the console until
// SIGINT or SIGTERM, then removes the link and exits.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "ControllerModel.h"
#include "PtyEndpoint.h"
#include "Scenario.h"

namespace {

struct Options {
    std::string dir;
    int port = 0;
    std::string scenario;
    std::string log;
    bool realtime = false;
};

int Usage(const char* problem) {
    std::fprintf(stderr, "controller-sim: %s\nusage: controller-sim --dir D --port N [--scenario F] [--log F] [--realtime]\n",
                 problem);
    return 2;
}

bool ParsePort(const char* text, int& port) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, port);
    return result.ec == std::errc() && result.ptr == end && port >= 1 && port <= 254;
}

// 0 when the options are good, else the exit code of the usage message.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--realtime") {
            options.realtime = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
        const char* value = argv[++i];
        if (option == "--dir") options.dir = value;
        else if (option == "--port") {
            if (!ParsePort(value, options.port)) return Usage("--port takes a number from 1 to 254");
        } else if (option == "--scenario") options.scenario = value;
        else if (option == "--log") options.log = value;
        else return Usage(("unknown option " + option).c_str());
    }
    if (options.dir.empty() || options.port == 0) return Usage("--dir and --port are required");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int bad = ParseOptions(argc, argv, options)) return bad;

    // The signals are taken by sigwait below; block them before any thread starts.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    sim::ControllerModel model;
    std::string error;
    if (!options.scenario.empty() && !sim::LoadScenario(options.scenario, model, error)) {
        std::fprintf(stderr, "controller-sim: %s\n", error.c_str());
        return 1;
    }
    if (!options.log.empty() && !model.Log().StreamTo(options.log)) {
        std::fprintf(stderr, "controller-sim: cannot write the log %s\n", options.log.c_str());
        return 1;
    }
    model.SetTimeMode(options.realtime ? sim::TimeMode::RealTime : sim::TimeMode::Deterministic);

    sim::PtyEndpoint endpoint(model, {options.dir, options.port, options.realtime});
    if (!endpoint.Start(error)) {
        std::fprintf(stderr, "controller-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("controller-sim: %s -> %s\n", endpoint.LinkPath().c_str(), endpoint.TerminalPath().c_str());
    std::fflush(stdout);

    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    endpoint.Stop();
    std::printf("controller-sim: stopped\n");
    return 0;
}
