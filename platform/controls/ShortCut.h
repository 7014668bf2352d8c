#pragma once
// Keys and menu shortcuts, and their texts ("Ctrl+R", "F1", "Alt+Up",
// "Shift+Ctrl+F7"). The texts are how shortcuts are stored in the parameter
// file and typed by the operator, so both directions must agree.
#include <string>

// Key codes of our own: letters and digits are their upper-case ASCII codes,
// the other keys lie above 0x100. 0 is "no key".
namespace Keys {
constexpr int None = 0;
constexpr int BkSp = 0x101;
constexpr int Tab = 0x102;
constexpr int Enter = 0x103;
constexpr int Esc = 0x104;
constexpr int Space = 0x105;
constexpr int PgUp = 0x106;
constexpr int PgDn = 0x107;
constexpr int End = 0x108;
constexpr int Home = 0x109;
constexpr int Left = 0x10A;
constexpr int Up = 0x10B;
constexpr int Right = 0x10C;
constexpr int Down = 0x10D;
constexpr int Ins = 0x10E;
constexpr int Del = 0x10F;
constexpr int F1 = 0x110;  // F1 to F12 follow on
constexpr int F12 = F1 + 11;
}  // namespace Keys

struct TShortCut {
    int key = Keys::None;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool IsNone() const { return key == Keys::None; }
    friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

// Name of a key alone ("F5", "Up", "A"); "" for a key without a name.
std::string KeyName(int key);

// "Shift+" "Ctrl+" "Alt+" (in this order, each when held) and the key's name;
// "" for no shortcut or a key without a name.
std::string ShortCutToText(const TShortCut& shortCut);

// Reads modifiers in any order and any letter case, then one key name.
// A text that is no shortcut gives none.
TShortCut TextToShortCut(const std::string& text);
