// Program variables against the simulated controller: values assigned and
// read in a run reach the frames, a position read as a variable is the one
// the controller reported, and an assignment to an offset moves nothing
// until M25 stores it, which writes it to the parameter file and applies it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ParameterFile.h"
#include "ProgramMachine.h"

namespace {

class ProgramVariables : public ProgramMachine {
protected:
    TParameters FileModel() {
        TParameters params{};
        TDigitizeSettings digitize{};
        Read_Parameter_File(params, digitize, dir.File("Tavrel_Parameters.ini"), CurrentParameterFileLayout(), [] {});
        return params;
    }
};

// #6 takes X where the controller put it (2.5 after the first rapid), and Y
// goes there too; the variables stay in the window's edits.
TEST_F(ProgramVariables, AssignedAndReadValuesReachTheFrames) {
    TControl_Unit& c = StartConnected();
    Open(c, "#5=2.5\r\nG00 X#5\r\n#6=#31\r\nG00 Y#6 Z#99\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 2500}));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 2500}));
    EXPECT_EQ(DistinctTargets(2), (std::vector<int32_t>{0}));
    EXPECT_EQ(Offsets->Var(5).Text(), "2.5");
    EXPECT_EQ(Offsets->Var(6).Text(), "2.5");
    EXPECT_TRUE(dialogs.shown.empty());
}

// #48=-1.5 changes the fixture Z edit only: the rapid after it still goes
// to Z 0 on the machine. M25 stores it (the parameter file holds it) and
// applies it: work Z 0 is then machine Z -1.5.
TEST_F(ProgramVariables, AnAssignedOffsetMovesNothingUntilM25StoresIt) {
    TControl_Unit& c = StartConnected();
    Open(c, "#48=-1.5\r\nG00 Z1\r\nG00 Z0\r\nM25\r\nG00 Z1\r\nG00 Z0\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(2), (std::vector<int32_t>{0, 1000, 0, -500, -1500}));
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.OffsetTable[0][3], -1.5);
    EXPECT_DOUBLE_EQ(c.Params.GeneralParams.OffsetTable[0][3], -1.5);
    EXPECT_EQ(Offsets->CommZ.Text(), "-1.5");
    EXPECT_EQ(model.Chip(2).Physical(), -1500);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
