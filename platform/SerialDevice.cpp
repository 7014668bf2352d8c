#include "SerialDevice.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "Files.h"

namespace {

// The termios constant for a rate, or 0 for the rates termios lacks.
speed_t StandardSpeed(int baudRate) {
    switch (baudRate) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
    }
}

void SetFraming(termios& t, const SerialSettings& s) {
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= (s.dataBits == 7 ? CS7 : CS8) | CREAD | CLOCAL;
    switch (s.parity) {
    case SerialParity::None: break;
    case SerialParity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case SerialParity::Even: t.c_cflag |= PARENB; break;
    case SerialParity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialParity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
}

void SetFlowControl(termios& t, const SerialSettings& s) {
    t.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    if (s.checkParity) t.c_iflag |= INPCK;
    if (s.flow == SerialFlowControl::RtsCts) t.c_cflag |= CRTSCTS;
    if (s.flow == SerialFlowControl::XonXoff) {
        t.c_iflag |= IXON | IXOFF;
        t.c_cc[VSTART] = 17;
        t.c_cc[VSTOP] = 19;
    }
    // DTR/DSR output flow control has no termios counterpart: not applied.
}

// A modem-control request that the driver does not know (a pseudo-terminal)
// counts as done.
bool NoModemLines(int error) { return error == ENOTTY || error == EINVAL; }

// One read or write that never waits: retried when interrupted, `done` 0
// when nothing is waiting (or no room).
template <class Transfer>
int NonBlockingTransfer(Transfer transfer, size_t& done) {
    done = 0;
    for (;;) {
        const ssize_t n = transfer();
        if (n >= 0) {
            done = static_cast<size_t>(n);
            return 0;
        }
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
    }
}

}  // namespace

std::string ComPortDevicePath(int port) {
    if (port <= 0 || port == 255) return "";
    return ProgramDirectory() + "COM" + std::to_string(port);
}

bool ComPortAvailable(int port) {
    SerialDevice device;
    return device.Open(port) == 0;
}

std::string SystemErrorText(int code) {
    char buffer[256];
    // The GNU strerror_r gives a pointer that may or may not be `buffer`.
    return strerror_r(code, buffer, sizeof buffer);
}

void MakeRawTermios(const SerialSettings& settings, termios& t) {
    ::cfmakeraw(&t);
    SetFraming(t, settings);
    SetFlowControl(t, settings);
    t.c_cc[VMIN] = 0;  // reads return at once with what is waiting
    t.c_cc[VTIME] = 0;
}

SerialDevice::~SerialDevice() { Close(); }

int SerialDevice::Open(int port) {
    Close();
    std::string path = ComPortDevicePath(port);
    if (path.empty()) return ENOENT;
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    if (::ioctl(fd, TIOCEXCL) != 0 && !NoModemLines(errno)) {
        int error = errno;
        ::close(fd);
        return error;
    }
    fd_ = fd;
    return 0;
}

void SerialDevice::Close() {
    if (fd_ < 0) return;
    // The exclusive mark outlives this descriptor while another one (the
    // simulator's) keeps the device open; drop it so the port can reopen.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

int SerialDevice::Apply(const SerialSettings& settings) {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return errno;
    MakeRawTermios(settings, t);
    speed_t speed = StandardSpeed(settings.baudRate);
    if (speed != 0) ::cfsetspeed(&t, speed);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return errno;
    if (speed == 0) return SetCustomBaudRate(fd_, settings.baudRate);
    return 0;
}

int SerialDevice::SetModemLine(ModemLine line, bool on) {
    int bits = line == ModemLine::Rts ? TIOCM_RTS : TIOCM_DTR;
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) return 0;
    return NoModemLines(errno) ? 0 : errno;
}

int SerialDevice::ReadModemInputs(ModemInputs& inputs, bool& available) {
    int bits = 0;
    available = false;
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) return NoModemLines(errno) ? 0 : errno;
    available = true;
    inputs.cts = (bits & TIOCM_CTS) != 0;
    inputs.dsr = (bits & TIOCM_DSR) != 0;
    inputs.rlsd = (bits & TIOCM_CAR) != 0;
    return 0;
}

int SerialDevice::InputWaiting(int& count) {
    count = 0;
    return ::ioctl(fd_, FIONREAD, &count) == 0 ? 0 : errno;
}

int SerialDevice::OutputWaiting(int& count) {
    count = 0;
    return ::ioctl(fd_, TIOCOUTQ, &count) == 0 ? 0 : errno;
}

int SerialDevice::Purge() { return ::tcflush(fd_, TCIOFLUSH) == 0 ? 0 : errno; }

int SerialDevice::Read(uint8_t* buffer, size_t size, size_t& done) {
    return NonBlockingTransfer([&] { return ::read(fd_, buffer, size); }, done);
}

int SerialDevice::Write(const uint8_t* data, size_t size, size_t& done) {
    return NonBlockingTransfer([&] { return ::write(fd_, data, size); }, done);
}
