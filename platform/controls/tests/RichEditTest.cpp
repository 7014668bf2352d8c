#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RichEdit.h"
#include "TempDirectory.h"

namespace {

using Lines = std::vector<std::string>;

TEST(RichEditLines, SetTextSplitsAtLfAndCrLf) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"G0 X1", {"G0 X1"}},
        {"G0 X1\r\n", {"G0 X1"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\rb\r\n", {"a\rb"}},  // a lone CR ends no line
        {"a\r\r\n", {"a\r"}},
    };
    TRichEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit.Lines().SetText(c.text);
        EXPECT_EQ(edit.Lines().All(), c.lines);
    }
}

TEST(RichEditLines, TextEndsEveryLineWithCrLf) {
    TRichEdit edit;
    edit.Lines().Add("N10 G1 X5");
    edit.Lines().Add("");
    edit.Lines().Add("M30");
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
    lines.Insert(lines.Count(), "four");
    EXPECT_EQ(lines.All(), (Lines{"zero", "one", "two", "three", "four"}));
    lines.Delete(1);
    lines.Set(0, "ZERO");
    EXPECT_EQ(lines.All(), (Lines{"ZERO", "two", "three", "four"}));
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
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(edit.Revision(), before + 3);
}

TEST(RichEdit, FileRoundTripKeepsTheLines) {
    const TempDirectory dir;
    const std::string path = dir.Write("PROG.NC", "G0 X0\r\nG1 X10 F100\nM30\r\n");
    TRichEdit edit;
    edit.Lines().LoadFromFile(path);
    EXPECT_EQ(edit.Lines().All(), (Lines{"G0 X0", "G1 X10 F100", "M30"}));
    edit.Lines().Add("%");
    edit.Lines().SaveToFile(path);
    EXPECT_EQ(dir.Read("PROG.NC"), "G0 X0\r\nG1 X10 F100\r\nM30\r\n%\r\n");
}

}  // namespace
