// The digitized-file writers on their own: a short surface walk's four files
// compared byte for byte (also under a decimal-comma locale), which files a
// call writes and saves, the numbers' form, and a save that fails.
#include <gtest/gtest.h>

#include <string>

#include "CommaLocale.h"
#include "DigitizedFiles.h"
#include "Errors.h"
#include "Files.h"
#include "TempDirectory.h"

namespace {

using digitized_files::Point;

class DigitizedFiles : public ::testing::Test {
protected:
    DigitizedFiles() {
        for (TCheckBox* box : {&nc, &mcl, &dxf, &txt}) box->SetChecked(true);
    }

    // Headers at the safe level "30" from (1, 2), one block of the touches
    // `touches` after a rapid pair at the first, and the files finished.
    void WriteShortWalk(const std::vector<Point>& touches) {
        writer.WriteHeaders(true, "30", {1, 2, 30});
        writer.WriteRapidLines(touches.front());
        writer.StartContourBlock(nullptr, touches.front());
        for (size_t n = 1; n < touches.size(); ++n) writer.WritePoint(touches[n - 1], touches[n]);
        writer.EndContourBlock(base);
        writer.FinishDigitizedFiles(base);
    }

    std::string Saved(const char* extension) {
        std::string text;
        EXPECT_TRUE(ReadWholeFile(base + extension, text)) << extension;
        return text;
    }

    TempDirectory dir;
    std::string base = dir.File("part");
    TCheckBox nc, mcl, dxf, txt;
    TRichEdit ncLines, mclLines, dxfLines, txtLines;
    DigitizedFileWriter writer{{ncLines, nc, ".NC"}, {mclLines, mcl, ".MCL"}, {dxfLines, dxf, ".DXF"},
                               {txtLines, txt, ".TXT"}};
};

const std::vector<Point> kThreeTouches = {{0, -1.5, 2}, {0.5, -1.5, 2.0001}, {-0.25, 10, 0}};

// The part program and the macro carry the touches after the first, the
// point list all but the last, the drawing one LINE per segment.
TEST_F(DigitizedFiles, AShortWalksFourFilesAsWritten) {
    WriteShortWalk(kThreeTouches);
    EXPECT_EQ(Saved(".NC"),
              "(nc file)\r\nG00Z30\r\nX1Y2\r\nG00Z2\r\nG00X0 Y-1.5\r\nG01 F200\r\n"
              "X0.5 Y-1.5 Z2.0001\r\nX-0.25 Y10 Z0\r\nM30\r\n");
    EXPECT_EQ(Saved(".MCL"),
              "//Macro for SmartCam\r\nSPLINE[CE=0,\r\nCL={\r\n0.5,-1.5,2.0001,\r\n-0.25,10,0,\r\n}\r\n]\r\n");
    EXPECT_EQ(Saved(".DXF"),
              "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\n"
              "LINE\r\n8\r\n1\r\n62\r\n3\r\n10\r\n0\r\n20\r\n-1.5\r\n30\r\n2\r\n"
              "11\r\n0.5\r\n21\r\n-1.5\r\n31\r\n2.0001\r\n0\r\n"
              "LINE\r\n8\r\n1\r\n62\r\n3\r\n10\r\n0.5\r\n20\r\n-1.5\r\n30\r\n2.0001\r\n"
              "11\r\n-0.25\r\n21\r\n10\r\n31\r\n0\r\n0\r\n"
              "ENDSEC\r\n0\r\nEOF\r\n");
    EXPECT_EQ(Saved(".TXT"), "0 -1.5 2\r\n0.5 -1.5 2.0001\r\nEnd, TXT\r\n");
}

TEST_F(DigitizedFiles, WriteADecimalPointUnderACommaLocale) {
    const CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    WriteShortWalk(kThreeTouches);
    EXPECT_NE(Saved(".NC").find("X0.5 Y-1.5 Z2.0001"), std::string::npos);
    EXPECT_NE(Saved(".TXT").find("0.5 -1.5 2.0001"), std::string::npos);
}

// Only the contour pattern with Add Offset gives the cutter-compensation
// line, at the start position; the other patterns' program has none.
TEST_F(DigitizedFiles, TheCompensationLineOpensTheBlockWhenAsked) {
    writer.WriteHeaders(false, "30", {7, 8, 9});
    writer.StartContourBlock("G42", {7, -8.25, 9});
    writer.StartContourBlock(nullptr, {7, 8, 9});
    EXPECT_EQ(ncLines.Lines().All(),
              (std::vector<std::string>{"(nc file)", "G42X7 Y-8.25", "G01 F200", "G01 F200"}));
}

// An unticked file's buffer keeps its old lines and no file is saved for
// it; a file ticked midway gets the lines written from then on.
TEST_F(DigitizedFiles, OnlyTheTickedFilesAreWrittenAndSaved) {
    txtLines.Lines().Add("old line");
    txt.SetChecked(false);
    dxf.SetChecked(false);
    writer.WriteHeaders(false, "", {});
    writer.StartContourBlock(nullptr, {});
    writer.WritePoint({1, 1, 1}, {2, 2, 2});
    dxf.SetChecked(true);
    writer.WritePoint({2, 2, 2}, {3, 3, 3});
    writer.EndContourBlock(base);
    EXPECT_EQ(txtLines.Lines().All(), (std::vector<std::string>{"old line"}));
    EXPECT_FALSE(FileExists(base + ".TXT"));
    EXPECT_EQ(dxfLines.Lines().Count(), 18);
    EXPECT_EQ(dxfLines.Lines()[6], "2");
    EXPECT_TRUE(FileExists(base + ".DXF"));
    // Shown are the buffers ticked when the headers were written.
    EXPECT_TRUE(ncLines.Visible());
    EXPECT_FALSE(txtLines.Visible());
}

TEST_F(DigitizedFiles, NumbersAreShortestWithoutNegativeZero) {
    using digitized_files::PointText;
    EXPECT_EQ(digitized_files::NcPointLine(PointText({-0.0, 12, -3.5})), "X0 Y12 Z-3.5");
    EXPECT_EQ(digitized_files::TxtLine(PointText({0.0001, -0.0, 1234.5678})), "0.0001 0 1234.5678");
    EXPECT_EQ(digitized_files::NcRapidLines({-0.0, 0.1, -0.0})[0], "G00Z0");
}

// A file that cannot be written raises the file error, and the pattern
// stops there; what was saved before stays as it was.
TEST_F(DigitizedFiles, ASaveThatFailsRaisesTheFileErrorAndKeepsTheOldFile) {
    WriteShortWalk(kThreeTouches);
    const std::string before = Saved(".NC");
    writer.WriteHeaders(false, "", {});
    EXPECT_THROW(writer.EndContourBlock(dir.File("missing-folder/part")), EInOutError);
    EXPECT_EQ(Saved(".NC"), before);
}

}  // namespace
