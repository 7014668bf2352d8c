// The least that any Qt program spends to keep the console's status exchange
// with the controller: the yardstick beside which
// benchmarks/console-beside-floor.sh measures the console. A precise
// single-shot timer, restarted after each exchange like the console's update
// timer; on each tick one 44-byte status frame to the port, then its 45-byte
// answer read with a bound of 200 ms. Nothing else: no windows, no display,
// no bookkeeping.
//   floor_exchange <program dir> <interval ms> <seconds>
// opens <program dir>/COM1, as the console opens its port 1.
//
// Built a second time as floor_exchange_window (FLOOR_WITH_WINDOW): the same
// exchange in a Qt widgets program with one window shown, and nothing on it.
// Beside the floor it measures what any widgets program pays over a bare Qt
// program before the console does anything of its own.
#include <QCoreApplication>
#include <QTimer>
#ifdef FLOOR_WITH_WINDOW
#include <QApplication>
#include <QWidget>
#endif

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFrameAxes = 4;  // X, Y, Z, A: a 10-byte block each
constexpr std::size_t kFrameLength = 44;
constexpr std::size_t kAnswerLength = 45;
constexpr int kAnswerBoundMs = 200;

// Lead byte, a zero, the subcommand, then per axis a speed word and a target
// of zero and the outputs byte: a frame the controller takes like the
// console's own at rest.
std::array<unsigned char, kFrameLength> StatusFrame() {
    std::array<unsigned char, kFrameLength> frame{};
    frame[0] = 0x70;
    for (int axis = 0; axis < kFrameAxes; ++axis) frame[3 + 10 * axis + 3] = 100;
    return frame;
}

bool ReadAnswer(int fd) {
    unsigned char answer[kAnswerLength];
    std::size_t got = 0;
    while (got < kAnswerLength) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, kAnswerBoundMs) <= 0) return false;
        const ssize_t n = read(fd, answer + got, kAnswerLength - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void Exchange(int fd) {
    static const auto frame = StatusFrame();
    if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return;
    ReadAnswer(fd);
}

int OpenRaw(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fd;
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    cfsetspeed(&settings, B115200);
    tcsetattr(fd, TCSANOW, &settings);
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: floor_exchange <program dir> <interval ms> <seconds>\n");
        return 2;
    }
#ifdef FLOOR_WITH_WINDOW
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
#else
    QCoreApplication app(argc, argv);
#endif
    const int intervalMs = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);
    const int fd = OpenRaw(std::string(argv[1]) + "/COM1");
    if (fd < 0) {
        std::perror("floor_exchange: COM1");
        return 1;
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        Exchange(fd);
        timer.start(intervalMs);
    });
    timer.start(intervalMs);
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::exit(0); });
    const int result = app.exec();
    close(fd);
    return result;
}
