// The transfers between the windows and the model: the order of the steps,
// the unit factor of each table, the port and tool fields, the defaults the
// parameters window starts with, and the round trip.
#include "ConsoleFixture.h"
#include "Errors.h"
#include "NumberText.h"
#include "KeyText.h"

namespace {

constexpr int kX = 0, kZ = 2;

class TransfersTest : public ConsoleFixture {
protected:
    TControl_Unit& StartConsole(const std::string& axisX = {}) {
        WriteParameters({}, axisX);
        return Start();
    }
    static std::string Text(const std::string& key, TParameters& model) {
        return KeyText(*FindParameterKey(CurrentParameterFileLayout(), kParameterSection, key), model);
    }
};

TEST_F(TransfersTest, ThePortFieldTakesNoneAsZeroAndEveryOtherTextAsAnIntegerOrZero) {
    TControl_Unit& c = StartConsole();
    TVparameters& p = *Vparameters;
    EXPECT_EQ(p.ComPort.Text(), "None");  // the file's port 0
    const struct {
        const char* text;
        int32_t port;
    } cases[] = {{"None", 0}, {"7", 7}, {"COM3", 0}, {"", 0}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text);
        c.Params.GeneralParams.ComPort = 99;
        p.ComPort.SetText(t.text);
        p.Window_to_Variables();
        EXPECT_EQ(c.Params.GeneralParams.ComPort, t.port);
    }
    c.Params.GeneralParams.ComPort = 12;
    p.Variables_to_Window();
    EXPECT_EQ(p.ComPort.Text(), "12");
}

TEST_F(TransfersTest, TheToolInTheSpindleGoesBetweenTheMainWindowAndTheModel) {
    TControl_Unit& c = StartConsole();
    c.Params.GeneralParams.Current_tool = 4;
    Vparameters->Variables_to_Window();
    EXPECT_EQ(c.Current_tool.Caption(), "4");
    EXPECT_EQ(c.next_tool.Text(), "4");
    c.Current_tool.SetCaption("9");
    Vparameters->Window_to_Variables();
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 9);
}

// Integers without limits never fail; a real that is no number stops the
// transfer at its step, the steps before it taken and the later ones not.
TEST_F(TransfersTest, AnEmptyRealStopsAtItsStepAfterTheEarlierStepsWereTaken) {
    TControl_Unit& c = StartConsole();
    TVparameters& p = *Vparameters;
    p.Program_Name.SetText("part.nc");
    p.Decimal_Places.SetText("");
    p.Lubrication_Time.SetText("12abc");
    p.Wheel_Div.SetText("9");
    p.G83_Dist.SetText("");
    EXPECT_THROW(p.Window_to_Variables(), EConvertError);
    const Tgeneral& g = c.Params.GeneralParams;
    EXPECT_EQ(g.Program_Name, "part.nc");
    EXPECT_EQ(g.Decimal_Places, 0);
    EXPECT_EQ(g.Lubrication_Time, 0);
    EXPECT_EQ(g.Wheel_Div, 4);  // a later step: the file's default stays
}

// Lengths in Z's unit, radii and probe settings in X's, offsets in their
// column's; variables and times as they are. Each quotient in extended
// precision, the probe settings with three decimals.
TEST_F(TransfersTest, TheOffsetsWindowShowsProgramUnitsAndTakesThemBack) {
    TControl_Unit& c = StartConsole("Convert=25.4\r\n");  // X in inches, Z metric
    Tgeneral& g = c.Params.GeneralParams;
    g.OffsetTable[1][1] = 135;
    g.ToolLength[2] = 12.7;
    g.ToolRadius[2] = 12.7;
    g.Variable[2] = 12.7;
    g.SideDist = 10;
    g.ZDeep = 6;
    Vparameters->Variables_to_Offsets();
    TOffsets& o = *Offsets;
    EXPECT_EQ(o.WorkOffset(0, kX).Text(), "5.31496062992126");
    EXPECT_EQ(o.Length(2).Text(), "12.7");
    EXPECT_EQ(o.Radius(2).Text(), "0.5");
    EXPECT_EQ(o.Var(2).Text(), "12.7");
    EXPECT_EQ(o.LDist.Text(), "0.394");
    EXPECT_EQ(o.ZDeep.Text(), "0.236");

    o.Radius(3).SetText("0.5");
    o.Var(3).SetText("0.5");
    Vparameters->Window_to_Variables();
    EXPECT_DOUBLE_EQ(g.ToolRadius[3], 12.7);
    EXPECT_DOUBLE_EQ(g.Variable[3], 0.5);
    EXPECT_EQ(FloatToStr(g.ZDeep), "5.9944");  // the shown 0.236 times 25.4
    EXPECT_EQ(FloatToStr(g.OffsetTable[1][1]), "135");
}

TEST_F(TransfersTest, AWindowRoundTripKeepsEveryValueExceptTheThreeDecimalProbeSettings) {
    TControl_Unit& c = StartConsole("Convert=25.4\r\n");
    Tgeneral& g = c.Params.GeneralParams;
    g.ToolLength[7] = -16.2814;
    g.ToolRadius[1] = 3.175;
    g.ToolTime[4] = 1.23456789;
    g.OffsetTable[0][1] = 0.1;
    g.K_Arc = 5E-6;
    g.RowOffsetX = -25.98;
    g.SensorFeed = 333.3333;
    TParameters before = c.Params;
    Vparameters->Variables_to_Window();
    Vparameters->Window_to_Variables();
    for (const ParameterKey& key : CurrentParameterFileLayout().keys) {
        if (key.section != kParameterSection) continue;
        if (key.key == "ZDeep" || key.key == "SideDist" || key.key == "SensorFeed") continue;
        EXPECT_EQ(Text(key.key, c.Params), Text(key.key, before)) << key.key;
    }
    EXPECT_EQ(FloatToStr(g.SensorFeed), "333.3242");  // shown as 13.123 inches
}

// Before the first activation fills them, the edits hold the defaults the
// parameter file gives, so that a transfer then takes the defaults.
TEST_F(TransfersTest, TheParametersWindowStartsWithTheDefaultsOfItsKeys) {
    windows = std::make_unique<ConsoleWindows>();
    TVparameters& p = *Vparameters;
    EXPECT_EQ(p.Program_Name.Text(), "error");
    EXPECT_EQ(p.Lubrication_Distance.Text(), "50000000");
    EXPECT_EQ(p.G83_Dist.Text(), "0.1");
    EXPECT_EQ(p.K_Arc.Text(), "5E-6");
    EXPECT_EQ(p.ComPort.Text(), "None");
    EXPECT_EQ(p.RowOffsetX.Text(), "-25.98");
    EXPECT_EQ(p.MaxToolRow2.Text(), "7");
    EXPECT_EQ(p.KeyCode(0).Name(), "CReset");
    EXPECT_EQ(p.KeyCode(0).Text(), "44");
    EXPECT_EQ(p.KeyCode(TVparameters::kKeyCodes - 1).Name(), "CDoor_Int");
    EXPECT_EQ(p.KeyCode(TVparameters::kKeyCodes - 1).Text(), "0");
    EXPECT_EQ(Offsets->CommX.Text(), "CommX");
    EXPECT_EQ(Offsets->Length(1).Text(), "long1");
    EXPECT_EQ(Offsets->Time(1).Text(), "0");
    EXPECT_EQ(Offsets->Feed.Text(), "500");
}

// The first activation fills both windows from the file.
TEST_F(TransfersTest, TheFirstActivationFillsTheWindowsFromTheFile) {
    TControl_Unit& c = StartConsole();
    EXPECT_EQ(Vparameters->Program_Name.Text(), c.Params.GeneralParams.Program_Name);
    EXPECT_EQ(Offsets->WorkOffset(4, 3).Text(), "17");  // G58A's default
    EXPECT_EQ(Offsets->Length(1).Text(), "-17.8562");
    EXPECT_EQ(Offsets->LDist.Text(), "10");
}

}  // namespace
