/*
 * Tests TStringList and LineSplitter splitting text at LF, CR LF and lone CR, using one table of
 * cases for both whole-text and piecewise splitting. TStringList ends every line with CR LF, so
 * its Text read back gives the same lines. The tests also cover index checks, saving and loading
 * through a TempDirectory, dropping a leading UTF-8 byte-order mark, and EInOutError messages that
 * contain the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "StringList.h"
#include "TempDirectory.h"

namespace {

// A text, and the lines both splitters must give for it; name labels failures.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// A function-local static, so both splitting tests share one table built on first use.
const std::vector<SplitCase>& SplitCases() {
    // A CR directly followed by LF is one line end, and any other CR ends a line by itself. A
    // final end adds no line. So "a\r\r\nb" gives a, "", b.
    static const std::vector<SplitCase> cases = {
        {"empty", "", {}},
        {"one line without break", "G00 X1", {"G00 X1"}},
        {"final LF adds no line", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"mixed", "a\r\nb\nc", {"a", "b", "c"}},
        {"empty lines kept", "\n\na\n\n", {"", "", "a", ""}},
        {"single break", "\r\n", {""}},
        {"lone CR ends a line", "a\rb\n", {"a", "b"}},
        {"CR-only ends", "G0 X1\rG1 X2\rM30\r", {"G0 X1", "G1 X2", "M30"}},
        {"CR-only ends without a final one", "a\r\rb", {"a", "", "b"}},
        {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"all three kinds", "a\rb\r\nc\nd", {"a", "b", "c", "d"}},
    };
    return cases;
}

TEST(TStringList, SetTextSplitsOnLineEnds) {
    for (const auto& c : SplitCases()) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(list.Lines(), c.lines) << c.name;
    }
}

// A file read a piece at a time: a piece may end inside a line or between
// the CR and the LF of one line end. An empty piece changes nothing.
TEST(LineSplitter, GivesTheSameLinesWhereverThePiecesEnd) {
    for (const auto& c : SplitCases()) {
        // Piece sizes run from 1 to the text length, at least 1 so the empty text still runs once
        // with no Add. Size 1 separates every CR from its LF.
        for (size_t pieceBytes = 1; pieceBytes <= std::max<size_t>(c.text.size(), 1); ++pieceBytes) {
            LineSplitter splitter;
            for (size_t at = 0; at < c.text.size(); at += pieceBytes) {
                splitter.Add(std::string_view(c.text).substr(at, pieceBytes));
                // Checks that an empty piece changes nothing, even right after a CR whose LF has
                // not yet come.
                splitter.Add({});
            }
            // Finish also returns a last line that has no line end.
            EXPECT_EQ(splitter.Finish(), c.lines) << c.name << ", pieces of " << pieceBytes;
        }
    }
}

TEST(TStringList, TextEndsEveryLineWithCrLf) {
    TStringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("G00 X1");
    list.Add("");
    list.Add("M30");
    // The last line also gets CR LF, and an empty line is CR LF alone. Fed back to SetText, this
    // gives the same lines because a final end adds no line.
    EXPECT_EQ(list.Text(), "G00 X1\r\n\r\nM30\r\n");
    TStringList again;
    again.SetText(list.Text());
    EXPECT_EQ(again.Lines(), list.Lines());
}

TEST(TStringList, EditingAndOutOfRangeAccess) {
    TStringList list;
    list.SetText("a\nc\n");
    list.Insert(1, "b");
    // Inserting at index Count appends.
    list.Insert(3, "d");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    list.Delete(0);
    EXPECT_EQ(list.Line(0), "b");
    // Reading out of range gives an empty string, while Insert beyond Count and Delete out of
    // range raise Exception and leave Count at 3.
    EXPECT_EQ(list.Line(3), "");
    EXPECT_EQ(list.Line(-1), "");
    EXPECT_THROW(list.Insert(5, "x"), Exception);
    EXPECT_THROW(list.Delete(3), Exception);
    EXPECT_THROW(list.Delete(-1), Exception);
    EXPECT_EQ(list.Count(), 3);
}

TEST(TStringList, SavesAndLoadsFiles) {
    TempDirectory dir;
    TStringList list;
    list.SetText("G01 X1\nM30");
    list.SaveToFile(dir.File("part.nc"));
    EXPECT_EQ(dir.Read("part.nc"), "G01 X1\r\nM30\r\n");

    TStringList loaded;
    // The "old" line shows that LoadFromFile replaces the contents rather than appending.
    loaded.Add("old");
    loaded.LoadFromFile(dir.File("part.nc"));
    EXPECT_EQ(loaded.Lines(), list.Lines());
    // A count of 1 shows the save left only part.nc behind.
    EXPECT_EQ(dir.EntryCount(), 1);
}

// Files written by editors that put a UTF-8 byte-order mark first.
TEST(TStringList, AByteOrderMarkIsNotPartOfTheFirstLine) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // A lone mark gives no lines. Only one leading mark is dropped, so a second one stays on the
    // first line, and a mark after a line end or a partial mark stays as text.
    const Case cases[] = {
        {"mark then lines", bom + "G00 X1\r\nM30\r\n", {"G00 X1", "M30"}},
        {"mark alone", bom, {}},
        {"mark then CR-only ends", bom + "%\rG0 X1\r", {"%", "G0 X1"}},
        {"only the first mark is skipped", bom + bom + "a", {bom + "a"}},
        {"a mark further on stays", "a\n" + bom + "b", {"a", bom + "b"}},
        {"part of a mark is text", "\xEF\xBB" "a", {"\xEF\xBB" "a"}},
    };
    TempDirectory dir;
    for (const Case& c : cases) {
        TStringList list;
        list.LoadFromFile(dir.Write("part.nc", c.content));
        EXPECT_EQ(list.Lines(), c.lines) << c.name;
        // Read in pieces as small as the mark, or smaller than asked.
        for (size_t pieceBytes : {1, 3, 4, 5, 7}) {
            // Starts with "old" to show ReadTextFileLines replaces the vector's contents.
            std::vector<std::string> lines{"old"};
            ASSERT_TRUE(ReadTextFileLines(dir.File("part.nc"), lines, pieceBytes));
            EXPECT_EQ(lines, c.lines) << c.name << ", pieces of " << pieceBytes;
        }
    }
}

TEST(TStringList, UnreadableOrUnwritableFilesRaiseNamingTheFile) {
    TempDirectory dir;
    TStringList list;
    list.Add("kept");
    const std::string missing = dir.File("missing.nc");
    try {
        list.LoadFromFile(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    // A failed load leaves the list's earlier lines in place.
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"kept"});

    // The subdirectory does not exist, so the save must fail.
    const std::string inMissingDir = dir.File("nodir/part.nc");
    try {
        list.SaveToFile(inMissingDir);
        ADD_FAILURE() << "saved into a missing directory";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find(inMissingDir), std::string::npos) << error.what();
    }
}

}  // namespace
