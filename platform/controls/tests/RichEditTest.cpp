/*
 * Checks TRichEdit's line list and its view. A text is split into lines and joined back with CR
 * LF, tags travel with their lines, and every change is counted. A long line is shortened only for
 * display. The file round trip goes through a temporary directory.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RichEdit.h"
#include "TempDirectory.h"

namespace {

using Lines = std::vector<std::string>;

TEST(RichEditLines, SetTextSplitsAtLfCrLfAndALoneCr) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // A trailing break adds no empty line, and a lone CR is a break of its own: "a\r\r\n" gives
    // "a", then an empty line ended by the CR LF.
    const Case cases[] = {
        {"", {}},
        {"G0 X1", {"G0 X1"}},
        {"G0 X1\r\n", {"G0 X1"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\rb\r\n", {"a", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"G0\rM30\r", {"G0", "M30"}},
    };
    TRichEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same edit is reused, so each SetText must replace all earlier lines.
        edit.Lines().SetText(c.text);
        EXPECT_EQ(edit.Lines().All(), c.lines);
    }
}

// The block queue's lines carry the program line they came from: inserts
// and deletes move the numbers with their lines, a line split on its breaks
// gives every part its number, and a new text has none.
TEST(RichEditLines, TagsMoveWithTheirLines) {
    TRichEdit edit;
    TRichLines& lines = edit.Lines();
    lines.Add("G0 X1");
    lines.Add("G0 X2");
    lines.SetTag(0, 11);
    lines.SetTag(1, 12);
    // The inserted line has no tag; the line it pushes down keeps 12, now at index 2.
    lines.Insert(1, "M6");
    EXPECT_EQ(lines.Tag(0), 11);
    EXPECT_EQ(lines.Tag(1), TRichLines::kNoTag);
    EXPECT_EQ(lines.Tag(2), 12);
    lines.Delete(0);
    EXPECT_EQ(lines.Tag(1), 12);
    // A text with a break becomes two lines, and both carry the replaced line's tag 12; the list
    // grows to three lines, so index 3 is past the end.
    lines.Set(1, "G0 Z1\r\nG0 Z2");
    EXPECT_EQ(lines.All(), (Lines{"M6", "G0 Z1", "G0 Z2"}));
    EXPECT_EQ(lines.Tag(1), 12);
    EXPECT_EQ(lines.Tag(2), 12);
    EXPECT_EQ(lines.Tag(3), TRichLines::kNoTag);
    // Reading a tag out of range gives kNoTag, while setting one out of range throws.
    EXPECT_EQ(lines.Tag(-1), TRichLines::kNoTag);
    EXPECT_THROW(lines.SetTag(3, 1), std::out_of_range);
    // A new text, like Clear below, leaves no tags behind.
    lines.SetText("a\r\nb");
    EXPECT_EQ(lines.Tag(0), TRichLines::kNoTag);
    EXPECT_EQ(lines.Tag(1), TRichLines::kNoTag);
    lines.Clear();
    lines.Add("c");
    EXPECT_EQ(lines.Tag(0), TRichLines::kNoTag);
}

TEST(RichEditLines, TextEndsEveryLineWithCrLf) {
    TRichEdit edit;
    edit.Lines().Add("N10 G1 X5");
    edit.Lines().Add("");
    edit.Lines().Add("M30");
    // Every line, the last one too, ends with CR LF, and the trailing break adds no line, so
    // reading the text back gives three lines again.
    EXPECT_EQ(edit.Lines().Text(), "N10 G1 X5\r\n\r\nM30\r\n");
    edit.Lines().SetText(edit.Lines().Text());
    EXPECT_EQ(edit.Lines().Count(), 3);
}

TEST(RichEditLines, AddInsertDeleteAndLinesPastTheEnd) {
    TRichEdit edit;
    auto& lines = edit.Lines();
    lines.Add("one");
    lines.Add("two\r\nthree");  // a text with a break becomes two lines
    lines.Insert(0, "zero");
    // Inserting at Count appends; after the Delete below the count is 4, so Delete(4) and
    // Insert(6) are both out of range.
    lines.Insert(lines.Count(), "four");
    EXPECT_EQ(lines.All(), (Lines{"zero", "one", "two", "three", "four"}));
    lines.Delete(1);
    lines.Set(0, "ZERO");
    EXPECT_EQ(lines.All(), (Lines{"ZERO", "two", "three", "four"}));
    // Reading a line out of range gives an empty string instead of throwing.
    EXPECT_EQ(lines.Line(4), "");
    EXPECT_EQ(lines.Line(-1), "");
    EXPECT_THROW(lines.Delete(4), std::out_of_range);
    EXPECT_THROW(lines.Insert(6, "x"), std::out_of_range);
    EXPECT_THROW(lines.Set(-1, "x"), std::out_of_range);
    lines.Set(1, "");
    EXPECT_EQ(lines.Line(1), "");
    EXPECT_EQ(lines.Count(), 4);
}

TEST(RichEdit, EveryChangeCountsAndFiresOnChange) {
    TRichEdit edit;
    int changes = 0;
    edit.OnChange = [&](TComponent&) { ++changes; };
    const auto before = edit.Revision();
    edit.Lines().Add("a");
    edit.Lines().Clear();
    edit.Lines().Clear();  // already empty: no change
    edit.Lines().SetText("x\ny");
    // Replace returns the old lines and counts as one change: Add, Clear, SetText and Replace make
    // 4, and the revision advances by the same 4.
    EXPECT_EQ(edit.Lines().Replace({"z"}), (Lines{"x", "y"}));
    EXPECT_EQ(edit.Lines().All(), Lines{"z"});
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(edit.Revision(), before + 4);
}

// A view shows a huge line cut short, so that it costs no more than a short
// one; the line itself stays whole for the program.
TEST(RichEdit, AViewShowsLongLinesShortenedAndTheLinesStayWhole) {
    struct Case {
        const char* name;
        std::string line;
        std::string shown;
    };
    // The limit is in bytes, not characters.
    const size_t limit = TRichEdit::kShownLineBytes;
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string euro = "\xE2\x82\xAC";  // three bytes in UTF-8
    const std::string nearlyFull(limit - 1, 'x');
    // For "huge", "G01" plus limit - 3 spaces keeps exactly limit bytes. In the last case, limit -
    // 1 x's plus the three-byte euro would pass the limit, so the euro is dropped whole rather
    // than split.
    const Case cases[] = {
        {"short", "G01 X10", "G01 X10"},
        {"exactly the limit", std::string(limit, 'x'), std::string(limit, 'x')},
        {"one byte over", std::string(limit + 1, 'x'), std::string(limit, 'x') + ellipsis},
        {"huge", "G01" + std::string(21 * 1024 * 1024, ' '), "G01" + std::string(limit - 3, ' ') + ellipsis},
        {"no character is cut in two", nearlyFull + euro + "y", nearlyFull + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRichEdit edit;
        edit.Lines().Assign({"M30", c.line});
        EXPECT_EQ(edit.ShownLine(1), c.shown);
        // True only when the line needed no shortening.
        EXPECT_EQ(edit.LineShownWhole(1), c.shown == c.line);
        EXPECT_EQ(edit.Lines()[1], c.line);
        // The text still holds the whole line, whatever the view shows.
        EXPECT_EQ(edit.Lines().Text(), "M30\r\n" + c.line + "\r\n");
    }
    TRichEdit edit;
    EXPECT_EQ(edit.ShownLine(0), "");  // past the end, as Line
}

TEST(RichEdit, FileRoundTripKeepsTheLines) {
    const TempDirectory dir;
    // The file mixes CR LF and LF; loading accepts both, and saving writes CR LF after every line.
    const std::string path = dir.Write("PROG.NC", "G0 X0\r\nG1 X10 F100\nM30\r\n");
    TRichEdit edit;
    edit.Lines().LoadFromFile(path);
    EXPECT_EQ(edit.Lines().All(), (Lines{"G0 X0", "G1 X10 F100", "M30"}));
    edit.Lines().Add("%");
    edit.Lines().SaveToFile(path);
    EXPECT_EQ(dir.Read("PROG.NC"), "G0 X0\r\nG1 X10 F100\r\nM30\r\n%\r\n");
}

}  // namespace
