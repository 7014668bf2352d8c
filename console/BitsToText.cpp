/*
 * Walks bit 15 down to 0; each separator follows the bit that closes a group.
 */
#include "BitsToText.h"

std::string BitsToText(int32_t value) {
    std::string text;
    for (int bit = 15; bit >= 0; --bit) {
        text += ((value >> bit) & 1) ? '1' : '0';
        if (bit == 12 || bit == 4) text += '.';
        if (bit == 8) text += '-';
    }
    return text;
}
