// The parameters window and the per-axis dialog on services of their own,
// without the console: the COM port field of either edition, the order in
// which the transfers take the window and the offsets window's tables, the
// unit switch that changes the model at once, and the dialog's all or
// nothing into the services' model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "NamedCases.h"
#include "ParameterKeyTable.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using ComPortField = ParametersWindowEdition::ComPortField;

// The program around the windows: a model, positions, the tool label, and
// what the offsets window's tables were given and taken.
class FakeServices : public ParametersWindowServices {
public:
    // Axes the machine can work with: each value within its limits.
    FakeServices() {
        for (Taxis_par& axis : model.Axis) {
            axis.Convert = 1;
            axis.Home_Dir = 1;
            axis.In_Pos_Error = axis.Moving_Error = 1000;
            axis.Limit_pos = 9999999;
            axis.Limit_Neg = -9999999;
        }
    }

    TParameters& Model() override { return model; }
    int32_t MachinePosition(int axis) const override { return machinePositions[axis]; }
    std::string ToolInSpindleText() const override { return toolText; }
    void ShowToolInSpindle(const std::string& tool) override { toolText = tool; }
    void TakeOffsetsTables(TParameters& into) override {
        tablesTaken.push_back(into.GeneralParams.Program_Name);
    }
    void ShowOffsetsTables(TParameters& from) override { tablesShownInConvert.push_back(from.Axis[0].Convert); }

    TParameters model{};
    int32_t machinePositions[4] = {};
    std::string toolText = "0";
    // The program name the model held when the tables were taken into it.
    std::vector<std::string> tablesTaken;
    // X's Convert in the model each time the tables were filled from it.
    std::vector<double> tablesShownInConvert;
};

class ParametersWindowTest : public ::testing::Test {
protected:
    ParametersWindowTest() { SetProgramDirectoryForTesting(dir.File("")); }
    ~ParametersWindowTest() override { SetProgramDirectoryForTesting(""); }

    TempDirectory dir;  // no COM<n> entry: no port is found
    ScriptedDialogs dialogs;
    FakeServices services;
};

struct ComPortCase {
    const char* name;
    ComPortField field;
    std::string typed;       // into the edition's field
    int32_t taken;           // the port the model gets
    int32_t port;            // a port of the model, shown again
    std::string shown;       // as the field shows it
};

class ComPortFields : public ParametersWindowTest, public ::testing::WithParamInterface<ComPortCase> {};

TEST_P(ComPortFields, TheEditionsFieldTakesThePortAndShowsItAgain) {
    const ComPortCase& t = GetParam();
    TVparameters window(services, {t.field});
    window.FormCreate();
    const bool listed = t.field == ComPortField::PortsFound;
    // The other edition's field is left alone.
    const std::string otherText = listed ? window.ComPortNumber.Text() : window.ComPort.Text();
    if (listed) window.ComPort.SetText(t.typed);
    else window.ComPortNumber.SetText(t.typed);
    window.Window_to_Variables();
    EXPECT_EQ(services.model.GeneralParams.ComPort, t.taken);
    services.model.GeneralParams.ComPort = t.port;
    window.Variables_to_Window();
    EXPECT_EQ(listed ? window.ComPort.Text() : window.ComPortNumber.Text(), t.shown);
    EXPECT_EQ(listed ? window.ComPortNumber.Text() : window.ComPort.Text(), otherText);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, ComPortFields,
    ::testing::Values(ComPortCase{"ListedNoneIsPortZero", ComPortField::PortsFound, "None", 0, 0, "None"},
                      ComPortCase{"ListedNumber", ComPortField::PortsFound, "7", 7, 12, "12"},
                      ComPortCase{"ListedTextIsPortZero", ComPortField::PortsFound, "COM3", 0, 3, "3"},
                      ComPortCase{"PlainNumber", ComPortField::PlainNumber, "3", 3, 5, "5"},
                      ComPortCase{"PlainEmptyIsPortZero", ComPortField::PlainNumber, "", 0, 0, "0"},
                      ComPortCase{"PlainNoneIsPortZero", ComPortField::PlainNumber, "None", 0, 0, "0"}),
    CaseName{});

TEST_F(ParametersWindowTest, OnlyTheCurrentEditionListsThePortsAndNone) {
    TVparameters listing(services, {ComPortField::PortsFound});
    listing.FormCreate();
    EXPECT_EQ(listing.ComPort.Items(), std::vector<std::string>{"None"});
    TVparameters plain(services, {ComPortField::PlainNumber});
    plain.FormCreate();
    EXPECT_TRUE(plain.ComPort.Items().empty());
}

// The window's own edits, the port and the tool go in first; the offsets
// window's tables last. A real edit that is no number stops the transfer
// there: the tables are not taken.
TEST_F(ParametersWindowTest, TheOffsetsTablesAreTakenLastAndNotAfterABadEdit) {
    TVparameters window(services, {});
    window.Program_Name.SetText("part.nc");
    services.toolText = "4";
    window.K_Arc.SetText("12abc");  // taken before the tool
    EXPECT_THROW(window.Window_to_Variables(), EConvertError);
    EXPECT_EQ(services.model.GeneralParams.Program_Name, "part.nc");
    EXPECT_EQ(services.model.GeneralParams.Current_tool, 0);
    EXPECT_TRUE(services.tablesTaken.empty());

    window.K_Arc.SetText("5E-6");
    window.Window_to_Variables();
    EXPECT_EQ(services.model.GeneralParams.Current_tool, 4);
    EXPECT_EQ(services.tablesTaken, std::vector<std::string>{"part.nc"});
}

TEST_F(ParametersWindowTest, TheToolInTheSpindleIsShownAndTheTablesFilledFromTheModel) {
    TVparameters window(services, {});
    services.model.GeneralParams.Current_tool = 9;
    services.model.GeneralParams.Program_Name = "shown.nc";
    window.Variables_to_Window();
    EXPECT_EQ(services.toolText, "9");
    EXPECT_EQ(window.Program_Name.Text(), "shown.nc");
    EXPECT_EQ(services.tablesShownInConvert, std::vector<double>{1});
}

// Convert changes in the model at once (A keeps its own), and the offsets
// tables are refilled in the new unit before any later store could take
// their old-unit texts with the new factor. Without the password nothing
// changes.
TEST_F(ParametersWindowTest, TheUnitSwitchChangesTheModelAtOnceAndRefillsTheTablesInTheNewUnit) {
    TVparameters window(services, {});
    services.model.Axis[3].Convert = 2;
    window.Inches_units.Click();
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(services.model.Axis[0].Convert, 1);
    EXPECT_TRUE(services.tablesShownInConvert.empty());

    window.Password.SetText(TVparameters::kPassword);
    window.Inches_units.Click();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(services.model.Axis[n].Convert, 25.4) << n;
    EXPECT_EQ(services.model.Axis[3].Convert, 2);
    EXPECT_EQ(window.Decimal_Places.Text(), "4");
    EXPECT_EQ(services.tablesShownInConvert, std::vector<double>{25.4});
}

TEST_F(ParametersWindowTest, TheToolRackPositionIsTheMachinePositionInMillimetres) {
    TVparameters window(services, {});
    for (int n = 0; n < 3; ++n) services.model.Axis[n].N_Pulses_unit = 1000;
    services.machinePositions[0] = 12345;
    services.machinePositions[1] = -500;
    services.machinePositions[2] = 0;
    window.Button1.Click();
    EXPECT_EQ(window.ToolHomeX.Text(), "12.345");
    EXPECT_EQ(window.ToolHomeY.Text(), "-0.5");
    EXPECT_EQ(window.ToolHomeZ.Text(), "0");
}

// The dialog fills from the services' model and takes back into it, all or
// nothing: a refused value leaves the axis's record as it was.
TEST_F(ParametersWindowTest, TheAxisDialogTakesIntoTheServicesModelAllOrNothing) {
    TVParameters_Axis dialog(services);
    services.model.Axis[1].N_Pulses_unit = 1000;
    services.model.Axis[1].Home_Vel = 20;
    services.model.Axis[1].Letter_Ident = "Y";
    dialog.Axis_Number = 1;
    dialog.Variables_to_Parameters();
    EXPECT_EQ(dialog.N_Pulses_unit.Text(), "1000");
    EXPECT_EQ(dialog.Letter_Ident.Text(), "Y");

    dialog.Letter_Ident.SetText("V");
    dialog.Home_Vel.SetText("0");
    EXPECT_THROW(dialog.Parameters_to_Variables(), Exception);
    EXPECT_EQ(services.model.Axis[1].Letter_Ident, "Y");
    EXPECT_EQ(services.model.Axis[1].Home_Vel, 20);

    dialog.Home_Vel.SetText("30");
    dialog.Parameters_to_Variables();
    EXPECT_EQ(services.model.Axis[1].Letter_Ident, "V");
    EXPECT_EQ(services.model.Axis[1].Home_Vel, 30);
    EXPECT_EQ(services.model.Axis[0].Letter_Ident, "");  // another axis untouched
}

}  // namespace
