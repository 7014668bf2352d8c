/*
 * Checks the contour text writer. Each block opens with two lines, holds one line per point and
 * closes with two. Calls made out of order still leave the blocks balanced. A point line has no
 * spaces and ends in a comma.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContourText.h"

namespace {

class ContourTextTest : public testing::Test {
protected:
    std::vector<std::string> lines;
    // The writer passes each finished line to this callback, so the vector holds the text in the
    // order it was written.
    ContourTextWriter writer{[this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(ContourTextTest, ABlockHoldsItsPointsBetweenItsOpeningAndClosingLines) {
    writer.OpenBlock();
    writer.AddPoint(10.5, 0, -1);
    // -0.0001 stays as written and 1e-5 comes back as 0.00001, without an exponent.
    writer.AddPoint(-0.0001, 123456.789, 1e-5);
    writer.CloseBlock();
    writer.OpenBlock();
    writer.AddPoint(1, 2, 3);
    writer.CloseBlock();
    EXPECT_EQ(lines, (std::vector<std::string>{"SPLINE[CE=0,", "CL={", "10.5,0,-1,", "-0.0001,123456.789,0.00001,",
                                               "}", "]", "SPLINE[CE=0,", "CL={", "1,2,3,", "}", "]"}));
}

TEST_F(ContourTextTest, BlocksStayBalancedWhateverOrderTheCallsComeIn) {
    writer.CloseBlock();  // none open: nothing
    writer.OpenBlock();
    writer.OpenBlock();  // already open: nothing
    writer.AddPoint(1, 1, 1);
    writer.CloseBlock();
    writer.CloseBlock();  // a second closing: nothing
    EXPECT_EQ(lines, (std::vector<std::string>{"SPLINE[CE=0,", "CL={", "1,1,1,", "}", "]"}));
    EXPECT_FALSE(writer.BlockOpen());
    writer.OpenBlock();
    writer.Restart();  // the text was emptied
    EXPECT_FALSE(writer.BlockOpen());
}

TEST(ContourTextFormat, PointLinesUseAPointAndNoSpaces) {
    // Minus zero is written as a plain 0.
    EXPECT_EQ(contour_text::PointLine(-0.0, 0.125, -250), "0,0.125,-250,");
    EXPECT_EQ(std::string(contour_text::kMacroHeader), "//Macro for SmartCam");
}

}  // namespace
