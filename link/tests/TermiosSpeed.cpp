// Reads a terminal's output speed with termios2, which also carries rates
// outside the termios constants. Apart from the other test files because its
// kernel header clashes with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

unsigned OutputBaudRate(int fd) {
    struct termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) != 0) return 0;
    return t.c_ospeed;
}
