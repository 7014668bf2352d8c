/*
 * Converts between TShortCut values and their texts. Parsing upper-cases the text, strips modifier
 * prefixes in any order, then maps the rest to a key: a single letter or digit is its own code,
 * the table gives the named keys, and F1 to F12 are computed. Anything else yields an empty
 * shortcut. Writing uses the same table and a fixed Shift, Ctrl, Alt order, so a shortcut with a
 * named key reads back from its text unchanged.
 */
#include "ShortCut.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

struct NamedKey {
    int key;
    const char* name;
};

// One table for both directions keeps the written and the parsed names the same.
constexpr std::array<NamedKey, 15> kNamedKeys{{
    {Keys::BkSp, "BkSp"}, {Keys::Tab, "Tab"},     {Keys::Enter, "Enter"}, {Keys::Esc, "Esc"},
    {Keys::Space, "Space"}, {Keys::PgUp, "PgUp"}, {Keys::PgDn, "PgDn"},   {Keys::End, "End"},
    {Keys::Home, "Home"}, {Keys::Left, "Left"},   {Keys::Up, "Up"},       {Keys::Right, "Right"},
    {Keys::Down, "Down"}, {Keys::Ins, "Ins"},     {Keys::Del, "Del"},
}};

std::string Upper(const std::string& text) {
    std::string result = text;
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
    // which is undefined.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Strips one modifier prefix; false when the text starts with none.
bool TakeModifier(std::string& upperText, TShortCut& shortCut) {
    // Pointers to members let one loop set whichever flag matched.
    static const std::array<std::pair<const char*, bool TShortCut::*>, 3> kPrefixes{{
        {"SHIFT+", &TShortCut::shift}, {"CTRL+", &TShortCut::ctrl}, {"ALT+", &TShortCut::alt}}};
    for (const auto& [prefix, flag] : kPrefixes) {
        const std::string p = prefix;
        // "Shift+" alone would leave an empty key: not a modifier then.
        if (upperText.size() > p.size() && upperText.compare(0, p.size(), p) == 0) {
            shortCut.*flag = true;
            upperText.erase(0, p.size());
            return true;
        }
    }
    return false;
}

int KeyFromName(const std::string& upperName) {
    // Names arrive upper-cased, so "a" and "A" both give 'A'.
    if (upperName.size() == 1) {
        const char c = upperName[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (Upper(named.name) == upperName) return named.key;
    }
    if (upperName.size() >= 2 && upperName[0] == 'F') {
        int number = 0;
        for (size_t i = 1; i < upperName.size(); ++i) {
            // At most two digits: "F123" fails on its third digit.
            if (!std::isdigit(static_cast<unsigned char>(upperName[i])) || i > 2) return Keys::None;
            number = number * 10 + (upperName[i] - '0');
        }
        // A leading zero is refused, so "F05" gives none; "F12" gives F1 + 11, and "F13" gives
        // none.
        if (upperName[1] != '0' && number >= 1 && number <= 12) return Keys::F1 + number - 1;
    }
    return Keys::None;
}

}  // namespace

std::string KeyName(int key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    if (key >= Keys::F1 && key <= Keys::F12) return "F" + std::to_string(key - Keys::F1 + 1);
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.name;
    }
    return "";
}

std::string ShortCutToText(const TShortCut& shortCut) {
    const std::string name = KeyName(shortCut.key);
    // A key without a name gives "" even when modifiers are set.
    if (name.empty()) return "";
    std::string text;
    if (shortCut.shift) text += "Shift+";
    if (shortCut.ctrl) text += "Ctrl+";
    if (shortCut.alt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    std::string rest = Upper(text);
    TShortCut shortCut;
    while (TakeModifier(rest, shortCut)) {
    }
    shortCut.key = KeyFromName(rest);
    // Modifiers read before an unknown key are dropped, so "Ctrl+?" gives no shortcut rather than
    // Ctrl alone.
    if (shortCut.key == Keys::None) return TShortCut{};
    return shortCut;
}
