#pragma once
// The controller's end of the serial line: a pseudo-terminal whose terminal
// side the console opens through the link `COM<n>` in a given directory.
// A thread reads the console's bytes, cuts them into frames, lets the model
// answer and writes each whole answer with one write().
//
// The endpoint keeps a descriptor of the terminal side open itself, so the
// console may close and reopen the port at will without the pseudo-terminal
// going away.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ControllerModel.h"

namespace sim {

struct EndpointOptions {
    std::string dir;  // where the COM<n> link goes
    int port = 1;
    bool line_pacing = false;  // answer after the time a 115200-baud line needs
};

class PtyEndpoint {
public:
    PtyEndpoint(ControllerModel& model, EndpointOptions options);
    ~PtyEndpoint();
    PtyEndpoint(const PtyEndpoint&) = delete;
    PtyEndpoint& operator=(const PtyEndpoint&) = delete;

    // Opens the pseudo-terminal, makes the link and starts serving. False,
    // with the reason in `error`, when any step fails (nothing is left open).
    bool Start(std::string& error);
    // Stops serving, removes the link (when it still points to us) and
    // closes the pseudo-terminal. Called by the destructor too.
    void Stop();
    // Stop, then Start: the line goes and comes back on a new terminal under
    // the same link, as when the controller restarts or its USB adapter is
    // replugged. A port still open on the old terminal hangs up; the model
    // keeps its state.
    bool Restart(std::string& error);

    const std::string& TerminalPath() const { return terminal_path_; }
    std::string LinkPath() const;

private:
    void Serve();
    // Writes the answer once its time on the line, counted from `start`, is
    // over; returns when the line is free again.
    std::chrono::steady_clock::time_point WriteAnswer(const Reply& reply, std::size_t frame_bytes,
                                                      std::chrono::steady_clock::time_point start);
    bool MakeLink(std::string& error);

    ControllerModel& model_;
    EndpointOptions options_;
    int master_fd_ = -1;
    int terminal_fd_ = -1;  // our own descriptor of the terminal side
    std::string terminal_path_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace sim
