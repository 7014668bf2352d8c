// Rates outside the termios constants (14400, 56000, 128000, 256000) through
// termios2 with BOTHER. The kernel's <asm/termbits.h> redefines what
// <termios.h> declares, so this file includes only the kernel header.
#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

#include "SerialDevice.h"

int SetCustomBaudRate(int fd, int baudRate) {
    struct termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) != 0) return errno;
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    t.c_cflag &= ~(CBAUD << IBSHIFT);
    t.c_cflag |= BOTHER << IBSHIFT;
    t.c_ispeed = static_cast<speed_t>(baudRate);
    t.c_ospeed = static_cast<speed_t>(baudRate);
    if (::ioctl(fd, TCSETS2, &t) != 0) return errno;
    return 0;
}
