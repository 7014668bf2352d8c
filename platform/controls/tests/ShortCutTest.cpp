/*
 * Checks the conversion between shortcut texts and TShortCut values both ways: readable texts give
 * the expected key and modifiers, write back in one normal form and read back unchanged, while
 * texts that are no shortcut read as none.
 */
#include <gtest/gtest.h>

#include "ShortCut.h"

namespace {

struct TextCase {
    const char* text;
    // Key, then the Shift, Ctrl and Alt flags: Ctrl+R is {'R', false, true, false}.
    TShortCut expected;
    const char* normalText;  // as ShortCutToText writes it back
};

TEST(ShortCutText, ReadsTheMenuTextsAndWritesThemBack) {
    // Reading ignores case and modifier order, while writing puts modifiers as Shift, Ctrl, Alt,
    // so Ctrl+Shift+F1 comes back as Shift+Ctrl+F1.
    const TextCase cases[] = {
        {"Ctrl+R", {'R', false, true, false}, "Ctrl+R"},
        {"F1", {Keys::F1, false, false, false}, "F1"},
        {"F12", {Keys::F12, false, false, false}, "F12"},
        {"Alt+Up", {Keys::Up, false, false, true}, "Alt+Up"},
        {"Ins", {Keys::Ins, false, false, false}, "Ins"},
        {"Shift+F2", {Keys::F1 + 1, true, false, false}, "Shift+F2"},
        {"Ctrl+Shift+F1", {Keys::F1, true, true, false}, "Shift+Ctrl+F1"},
        {"Ctrl+Alt+U", {'U', false, true, true}, "Ctrl+Alt+U"},
        {"ctrl+shift+f7", {Keys::F1 + 6, true, true, false}, "Shift+Ctrl+F7"},
        {"Shift+Ctrl+Alt+PgDn", {Keys::PgDn, true, true, true}, "Shift+Ctrl+Alt+PgDn"},
        {"5", {'5', false, false, false}, "5"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TShortCut read = TextToShortCut(c.text);
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(ShortCutToText(read), c.normalText);
        EXPECT_EQ(TextToShortCut(ShortCutToText(read)), read);
    }
}

TEST(ShortCutText, TextThatIsNoShortCutGivesNone) {
    // Dangling modifiers, F numbers outside 1 to 12 or with a leading zero, unknown names, a space
    // for the plus and a modifier after the key all fail.
    for (const char* text : {"", "Ctrl+", "Shift+", "F0", "F13", "F01", "Ctrl+Foo", "AB", "Ctrl R", "+", "Up+Ctrl"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(TextToShortCut(text).IsNone());
    }
    EXPECT_EQ(ShortCutToText(TShortCut{}), "");
    EXPECT_EQ(ShortCutToText(TShortCut{0x7FFF, true, false, false}), "");
}

}  // namespace
