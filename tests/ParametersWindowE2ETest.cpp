// The parameters window and the per-axis dialog of the real console against
// the simulated controller, on their Qt views: the password gate, the unit
// switch, the COM ports found at start, the per-axis values copied back,
// the shortcut captions taken from key presses, and the parameter file
// written on OK and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KeyText.h"
#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "ParameterFile.h"
#include "SimulatedMachine.h"
#include "Views.h"
#include "WhenModal.h"

namespace {

using named_cases::CaseName;

void Type(TEdit& edit, const std::string& text) {
    QLineEdit* view = View(edit);
    view->selectAll();
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClicks(view, QString::fromStdString(text));
}

void Click(TButton& button) { QTest::mouseClick(View(button), Qt::LeftButton); }

class ParametersWindow : public SimulatedMachine {
protected:
    TControl_Unit& StartWindows(const std::string& general = {}, const std::string& everyAxis = {}) {
        WriteParameters("G54X=25.4\r\n" + general, "N_Pulses_unit=1440\r\n" + everyAxis);
        TControl_Unit& c = Start();
        LayOutMainWindow(c);
        EXPECT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3 && !c.Handwheel.RefreshOwed(); }));
        return c;
    }
    TParameters FileModel() {
        TParameters params{};
        TDigitizeSettings digitize{};
        Read_Parameter_File(params, digitize, dir.File("Tavrel_Parameters.ini"), CurrentParameterFileLayout(), [] {});
        return params;
    }
    // Every key of the file as the windows show it: equal texts, equal values.
    static std::vector<std::string> KeyTexts(TParameters model) {
        std::vector<std::string> texts;
        for (const ParameterKey& key : CurrentParameterFileLayout().keys) {
            if (key.section == "Digitize") continue;
            texts.push_back(key.section + "." + key.key + "=" + KeyText(key, model));
        }
        return texts;
    }
    std::string LastError() const {
        for (auto it = dialogs.shown.rbegin(); it != dialogs.shown.rend(); ++it)
            if (it->type == MsgType::Error) return it->text;
        return "";
    }
};

struct PasswordCase {
    const char* name;
    const char* typed;  // replaces the edit's text; nullptr: typed after it
    bool accepted;
};
void PrintTo(const PasswordCase& k, std::ostream* out) { *out << k.name; }

class Password : public ParametersWindow, public ::testing::WithParamInterface<PasswordCase> {};

// OK closes the window only with the password exactly; otherwise a beep,
// "Wrong", and the window stays, however often OK is pressed.
TEST_P(Password, OpensOnlyTheExactText) {
    TControl_Unit& c = StartWindows();
    TVparameters& w = *Vparameters;
    const uint64_t resets = c.Run.ResetCount();
    const std::string fileBefore = dir.Read("Tavrel_Parameters.ini");
    const PasswordCase& k = GetParam();
    bool stayedOpen = false;
    std::vector<std::string> shown;
    WhenModal typing(w, [&] {
        if (k.typed) Type(w.Password, k.typed);
        else QTest::keyClicks(View(w.Password), "5291");
        Click(w.BitBtn1);
        if (k.accepted) return;
        for (int press = 0; press < 2; ++press) {
            shown.push_back(w.Password.Text());
            stayedOpen = w.Modal() && w.Visible();
            Click(w.BitBtn1);
        }
        QTest::keyClick(View(w), Qt::Key_Escape);
    });
    c.mParametersClick();
    ASSERT_TRUE(typing.Ran());
    EXPECT_FALSE(w.Visible());
    if (k.accepted) {
        EXPECT_EQ(dialogs.beeps, 0);
        EXPECT_EQ(c.Run.ResetCount(), resets + 1);  // the road ends with a Reset
        EXPECT_EQ(c.Edit1.Text(), "Reset");
        return;
    }
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, (std::vector<std::string>{"Wrong", "Wrong"}));
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(c.Run.ResetCount(), resets);
    EXPECT_EQ(dir.Read("Tavrel_Parameters.ini"), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(Texts, Password,
                         ::testing::Values(PasswordCase{"Exact", "5291", true},
                                           PasswordCase{"FollowedByABlank", "5291 ", false},
                                           PasswordCase{"LedByABlank", " 5291", false},
                                           PasswordCase{"Empty", "", false},
                                           PasswordCase{"TypedAfterTheInitialText", nullptr, false},
                                           PasswordCase{"AnotherNumber", "5219", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value that cannot be taken keeps the window open with its message, so
// that nothing typed is lost; the model and the file stay as they were.
TEST_F(ParametersWindow, OKWithAValueThatIsNoNumberKeepsTheWindowOpen) {
    TControl_Unit& c = StartWindows();
    TVparameters& w = *Vparameters;
    const std::string fileBefore = dir.Read("Tavrel_Parameters.ini");
    bool stayedOpen = false;
    WhenModal steps(w, [&] {
        Type(w.Password, "5291");
        Type(w.Max_G00_Vel, "5000");
        Type(w.G83_Dist, "1,5");
        Click(w.BitBtn1);
        stayedOpen = w.Modal() && w.Visible();
        EXPECT_EQ(w.G83_Dist.Text(), "1,5");
        Click(w.BitBtn2);
    });
    c.mParametersClick();
    ASSERT_TRUE(steps.Ran());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(PumpUntil([&] { return LastError() == "'1,5' is not a valid floating point value"; })) << LastError();
    EXPECT_EQ(c.Params.GeneralParams.Max_G00_Vel, 8000);
    EXPECT_EQ(dir.Read("Tavrel_Parameters.ini"), fileBefore);
}

// The unit buttons: refused without the password (beep, "Please enter
// password", 10 points for Metric only); with it, Convert of X, Y and Z
// goes into the model at once, the decimals into the edit, and the offsets
// window's edits are refilled in the new unit. Cancel undoes neither, but
// leaves nothing typed in the window for a later store to take.
TEST_F(ParametersWindow, UnitsSwitchWithThePasswordAndCancelLeavesNothingTyped) {
    TControl_Unit& c = StartWindows();
    TVparameters& w = *Vparameters;
    WhenModal steps(w, [&] {
        Type(w.Password, "1234");
        Click(w.Inches_units);
        EXPECT_EQ(w.Units.Caption(), "Please enter password");
        EXPECT_EQ(w.Units.FontSize(), 24);
        Click(w.Metric_units);
        EXPECT_EQ(w.Units.FontSize(), 10);
        EXPECT_EQ(dialogs.beeps, 2);
        EXPECT_EQ(c.Params.Axis[0].Convert, 1.0);

        Type(w.Password, "5291");
        Click(w.Inches_units);
        EXPECT_EQ(w.Units.Caption(), "Inches");
        EXPECT_EQ(w.Units.FontSize(), 24);
        EXPECT_EQ(w.Decimal_Places.Text(), "4");
        EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), "1");  // 25.4 mm in inches
        Type(w.Max_G00_Vel, "9999");
        Click(w.BitBtn2);
    });
    c.mParametersClick();
    ASSERT_TRUE(steps.Ran());
    for (int n = 0; n < 3; ++n) EXPECT_EQ(c.Params.Axis[n].Convert, 25.4) << n;
    EXPECT_EQ(c.Params.Axis[3].Convert, 1.0);
    EXPECT_EQ(c.Params.GeneralParams.Decimal_Places, 3);
    EXPECT_EQ(w.Decimal_Places.Text(), "3");
    EXPECT_EQ(w.Max_G00_Vel.Text(), "8000");
    // A store of the offsets takes both windows: the offset stays 25.4 mm,
    // and the cancelled velocity is not taken.
    Offsets->BitBtn1.Click();
    EXPECT_EQ(LastError(), "");
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.OffsetTable[1][1], 25.4);
    EXPECT_EQ(FileModel().GeneralParams.Max_G00_Vel, 8000);
    EXPECT_EQ(FileModel().Axis[0].Convert, 25.4);
}

// The per-axis dialog shows the axis's values, takes the shortcut texts from
// key presses, and is copied back on OK only with the password in the
// parameters window; OK of the window writes the file, which reads back
// equal, and the Movements menu takes the new letter and shortcut.
TEST_F(ParametersWindow, AxisValuesAreCopiedBackWithThePasswordAndWrittenOnOK) {
    TControl_Unit& c = StartWindows();
    TVparameters& w = *Vparameters;
    TVParameters_Axis& d = *VParameters_Axis;
    const Taxis_par y = c.Params.Axis[1];
    std::vector<std::string> dialogSaw;
    auto editY = [&](const std::string& backlash, TButton& close) {
        return [&, backlash] {
            dialogSaw.push_back(d.Letter_Ident.Text() + " " + d.Backlash.Text());
            Type(d.Backlash, backlash);
            Type(d.Letter_Ident, "V");
            View(d.Key_Dir_Pos)->setFocus();
            QTest::keyClick(View(d.Key_Dir_Pos), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(View(d.Key_Dir_Neg), Qt::Key_Down, Qt::AltModifier);
            Click(close);
        };
    };
    std::unique_ptr<WhenModal> dialog;
    WhenModal steps(w, [&] {
        dialog = std::make_unique<WhenModal>(d, editY("9", d.BitBtn2));  // Cancel
        Click(w.Axis_1);
        dialog = std::make_unique<WhenModal>(d, editY("8", d.BitBtn1));  // OK, no password
        Click(w.Axis_1);
        EXPECT_EQ(c.Params.Axis[1].Backlash, y.Backlash);
        EXPECT_EQ(c.Params.Axis[1].Letter_Ident, "Y");
        Type(w.Password, "5291");
        dialog = std::make_unique<WhenModal>(d, editY("7", d.BitBtn1));
        Click(w.Axis_1);
        Click(w.BitBtn1);
    });
    c.mParametersClick();
    ASSERT_TRUE(steps.Ran());
    EXPECT_EQ(dialogSaw, (std::vector<std::string>{"Y 0", "Y 0", "Y 0"}));  // refilled on every opening
    const Taxis_par& now = c.Params.Axis[1];
    EXPECT_EQ(now.Backlash, 7);
    EXPECT_EQ(now.Letter_Ident, "V");
    EXPECT_EQ(now.Key_Dir_Pos, "Shift+Ctrl+F5");
    EXPECT_EQ(now.Key_Dir_Neg, "Alt+Down");
    EXPECT_EQ(now.N_Pulses_unit, y.N_Pulses_unit);
    EXPECT_EQ(c.Params.Axis[0].Letter_Ident, "X");
    EXPECT_EQ(KeyTexts(FileModel()), KeyTexts(c.Params));
    // The Movements menu reads the texts back as the shortcuts pressed.
    const TMenuItem& plusV = c.Movements->Item(2);
    EXPECT_EQ(plusV.Caption(), "+V");
    EXPECT_EQ(plusV.ShortCut(), (TShortCut{Keys::F1 + 4, true, true, false}));
    EXPECT_EQ(c.Movements->Item(3).ShortCut(), (TShortCut{Keys::Down, false, false, true}));
}

// A motion value that cannot work, typed into the parameters window or the
// per-axis dialog: the edit, what is typed and the message that names it.
struct BadMotionValue {
    const char* name;
    TEdit TVparameters::*windowEdit;      // null: an edit of the dialog
    TEdit TVParameters_Axis::*axisEdit;  // null: an edit of the window
    const char* typed;
    const char* message;
};
void PrintTo(const BadMotionValue& k, std::ostream* out) { *out << k.name; }

class BadMotionValues : public ParametersWindow, public ::testing::WithParamInterface<BadMotionValue> {};

// OK refuses the value with its message and the window (or the dialog) stays
// open with what was typed; the model and the file keep what they held, and
// OK of the window after a refused dialog loads the chips with the old values.
TEST_P(BadMotionValues, AreRefusedWithTheFieldNamedAndNothingIsStored) {
    const BadMotionValue& k = GetParam();
    TControl_Unit& c = StartWindows();
    TVparameters& w = *Vparameters;
    TVParameters_Axis& d = *VParameters_Axis;
    const std::vector<std::string> before = KeyTexts(c.Params);
    const std::string fileBefore = dir.Read("Tavrel_Parameters.ini");
    TEdit& edit = k.windowEdit ? w.*k.windowEdit : d.*k.axisEdit;
    TForm& form = k.windowEdit ? static_cast<TForm&>(w) : static_cast<TForm&>(d);
    bool stayedOpen = false;
    std::string keptText;
    std::unique_ptr<WhenModal> dialog;
    WhenModal steps(w, [&] {
        Type(w.Password, "5291");
        auto typeAndRefuse = [&](TButton& ok, TButton& cancel) {
            Type(edit, k.typed);
            Click(ok);
            stayedOpen = form.Modal() && form.Visible();
            keptText = edit.Text();
            Click(cancel);
        };
        if (k.windowEdit) {
            typeAndRefuse(w.BitBtn1, w.BitBtn2);
            return;
        }
        dialog = std::make_unique<WhenModal>(d, [&] { typeAndRefuse(d.BitBtn1, d.BitBtn2); });
        Click(w.Axis_1);
        Click(w.BitBtn2);
    });
    c.mParametersClick();
    ASSERT_TRUE(steps.Ran());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(keptText, k.typed);
    EXPECT_TRUE(PumpUntil([&] { return LastError() == k.message; })) << LastError();
    EXPECT_EQ(KeyTexts(c.Params), before);
    EXPECT_EQ(dir.Read("Tavrel_Parameters.ini"), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadMotionValues,
    ::testing::Values(
        BadMotionValue{"NegativeRapidVelocity", &TVparameters::Max_G00_Vel, nullptr, "-8000",
                       "Max G00 Velocity '-8000' must be above 0"},
        BadMotionValue{"ZeroRapidVelocity", &TVparameters::Max_G00_Vel, nullptr, "0",
                       "Max G00 Velocity '0' must be above 0"},
        BadMotionValue{"AccelerationNotANumber", &TVparameters::Acceleration, nullptr, "abc",
                       "Acceleration 'abc' is not a number"},
        BadMotionValue{"AccelerationBeyondAnyWord", &TVparameters::Acceleration, nullptr, "1e308",
                       "Acceleration '1e308' is out of range"},
        BadMotionValue{"AccelerationBeyondTheLongWord", &TVparameters::Acceleration, nullptr, "99999999999",
                       "Acceleration '99999999999' is out of range"},
        BadMotionValue{"AccelerationZero", &TVparameters::Acceleration, nullptr, "0",
                       "Acceleration '0' must be above 0"},
        BadMotionValue{"AccelerationWithDecimals", &TVparameters::Acceleration, nullptr, "100.5",
                       "Acceleration '100.5' is not an integer"},
        BadMotionValue{"SpindleSpeedLimitZero", &TVparameters::Max_Spindle_Speed, nullptr, "0",
                       "Max Spindle Speed '0' must be above 0"},
        BadMotionValue{"HomingSpeedZero", nullptr, &TVParameters_Axis::Home_Vel, "0",
                       "Home Velocity '0' must be above 0"},
        BadMotionValue{"HomingSpeedEmpty", nullptr, &TVParameters_Axis::Home_Vel, "",
                       "Home Velocity '' is not a number"},
        BadMotionValue{"GainBeyondTheChipWord", nullptr, &TVParameters_Axis::Pos_Constant, "70000",
                       "Positon Constant '70000' does not fit the controller's word (at most 65535)"},
        BadMotionValue{"NegativeGain", nullptr, &TVParameters_Axis::Vel_Constant, "-1",
                       "Velocity Constant '-1' must be 0 or above"},
        BadMotionValue{"GainNotANumber", nullptr, &TVParameters_Axis::Integral_Constant, "five",
                       "Integral Constant 'five' is not a number"},
        BadMotionValue{"StepsPerMillimetreBeyondTheStepRange", nullptr, &TVParameters_Axis::N_Pulses_unit, "1e308",
                       "# Pulses/mm '1e308' does not fit the controller's word (at most 2147483647)"},
        BadMotionValue{"RapidSpeedWordBeyondTheControllersWord", &TVparameters::Max_G00_Vel, nullptr, "10000000",
                       "Max G00 Velocity '10000000' gives a speed word beyond the controller's word on X (1440 "
                       "steps per mm)"},
        BadMotionValue{"AxisDirectionSeven", nullptr, &TVParameters_Axis::Axis_Dir, "7",
                       "Axis Direction '7' must be -1, 0 or 1"},
        BadMotionValue{"AxisDirectionMinusThree", nullptr, &TVParameters_Axis::Axis_Dir, "-3",
                       "Axis Direction '-3' must be -1, 0 or 1"},
        BadMotionValue{"HomeDirectionMinusNine", nullptr, &TVParameters_Axis::Home_Dir, "-9",
                       "Home Direction '-9' must be -1 or 1"},
        BadMotionValue{"KeyDirectionFive", nullptr, &TVParameters_Axis::Key_dir, "5",
                       "Key Direction '5' must be -1, 0 or 1"},
        BadMotionValue{"InPositionErrorMinusOne", nullptr, &TVParameters_Axis::In_Pos_Error, "-1",
                       "In-Position Error '-1' must be above 0"},
        BadMotionValue{"MovingErrorZero", nullptr, &TVParameters_Axis::Moving_Error, "0",
                       "Moving Error '0' must be above 0"},
        BadMotionValue{"MovingErrorOverflow", nullptr, &TVParameters_Axis::Moving_Error, "99999999999",
                       "Moving Error '99999999999' is out of range"},
        BadMotionValue{"MovingErrorBeyondTheChipWord", nullptr, &TVParameters_Axis::Moving_Error, "50000",
                       "Moving Error '50000' gives 72000 steps, beyond the chip's error word (at most 65535)"},
        BadMotionValue{"PositiveLimitBelowTheNegativeOne", nullptr, &TVParameters_Axis::Limit_pos, "-10000000",
                       "Negative Limit '-9999999' must be below the positive limit -10000000"},
        BadMotionValue{"PositiveLimitBeyondAnyWord", nullptr, &TVParameters_Axis::Limit_pos, "1e308",
                       "Positive Limit '1e308' is out of range"},
        BadMotionValue{"BacklashMinusAMillion", nullptr, &TVParameters_Axis::Backlash, "-1000000",
                       "Backlash '-1000000' must be 0 or above"},
        BadMotionValue{"BacklashBeyondTheTravel", nullptr, &TVParameters_Axis::Backlash, "2147483647",
                       "Backlash '2147483647' is beyond the axis's travel (28799997 steps)"},
        BadMotionValue{"StepsPerMillimetreBelowOne", nullptr, &TVParameters_Axis::N_Pulses_unit, "0.0001",
                       "# Pulses/mm '0.0001' must be 1 or above"},
        BadMotionValue{"KeyCodeOverflow", nullptr, &TVParameters_Axis::Key_Code_For, "99999999999",
                       "Key Code FWD '99999999999' is out of range"}),
    CaseName{});

// Where 0 means something it is still taken: an integral gain of 0 (no
// integral action), and the other values of the same fields that work.
TEST_F(ParametersWindow, MotionValuesThatWorkAreTakenAndReachTheChips) {
    TControl_Unit& c = StartWindows();
    c.ConnectMachine();
    ASSERT_TRUE(c.Session.Connected());
    TVparameters& w = *Vparameters;
    TVParameters_Axis& d = *VParameters_Axis;
    std::unique_ptr<WhenModal> dialog;
    WhenModal steps(w, [&] {
        Type(w.Password, "5291");
        Type(w.Acceleration, "2147483647");
        Type(w.Max_G00_Vel, "1");
        dialog = std::make_unique<WhenModal>(d, [&] {
            Type(d.Integral_Constant, "0");
            Type(d.Pos_Constant, "65535");
            Click(d.BitBtn1);
        });
        Click(w.Axis_1);
        Click(w.BitBtn1);
    });
    c.mParametersClick();
    ASSERT_TRUE(steps.Ran());
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(c.Params.GeneralParams.Acceleration, 2147483647);
    EXPECT_EQ(c.Params.GeneralParams.Max_G00_Vel, 1);
    EXPECT_EQ(c.Params.Axis[1].Integral_Constant, 0);
    EXPECT_EQ(c.Params.Axis[1].Pos_Constant, 65535);
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(model.Chip(0).Acceleration(), 2147483647);
    EXPECT_EQ(model.Chip(1).Gain(0), 65535);
    EXPECT_EQ(model.Chip(1).Gain(1), 0);
}

struct BadAxisValue {
    const char* name;
    const char* pulses;
    const char* convert;
    const char* message;
};
void PrintTo(const BadAxisValue& k, std::ostream* out) { *out << k.name; }

class BadAxisValues : public ParametersWindow, public ::testing::WithParamInterface<BadAxisValue> {};

// Steps and program units are divided by these two: OK of the dialog
// refuses a value that is no number, below 1 step per mm or a Convert not
// above 0, with its message, and
// stays open; nothing of the axis changes.
TEST_P(BadAxisValues, AreRefusedByTheDialogAndNothingIsStored) {
    TControl_Unit& c = StartWindows();
    TVparameters& w = *Vparameters;
    TVParameters_Axis& d = *VParameters_Axis;
    const std::vector<std::string> before = KeyTexts(c.Params);
    bool stayedOpen = false;
    std::unique_ptr<WhenModal> dialog;
    WhenModal steps(w, [&] {
        Type(w.Password, "5291");
        dialog = std::make_unique<WhenModal>(d, [&] {
            Type(d.Backlash, "7");
            Type(d.N_Pulses_unit, GetParam().pulses);
            Type(d.Convert, GetParam().convert);
            Click(d.BitBtn1);
            stayedOpen = d.Modal() && d.Visible();
            Click(d.BitBtn2);
        });
        Click(w.Axis_2);
        Click(w.BitBtn2);
    });
    c.mParametersClick();
    ASSERT_TRUE(steps.Ran());
    EXPECT_TRUE(stayedOpen);
    // A click handled inside a machine cycle has its error box opened after it.
    EXPECT_TRUE(PumpUntil([&] { return LastError() == GetParam().message; })) << LastError();
    EXPECT_EQ(KeyTexts(c.Params), before);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BadAxisValues,
    ::testing::Values(BadAxisValue{"PulsesZero", "0", "1", "# Pulses/mm '0' must be 1 or above"},
                      BadAxisValue{"PulsesNegative", "-1440", "1", "# Pulses/mm '-1440' must be 1 or above"},
                      BadAxisValue{"PulsesWithAComma", "1440,5", "1", "# Pulses/mm '1440,5' is not a number"},
                      BadAxisValue{"ConvertZero", "1440", "0", "Convert '0' must be above 0"},
                      BadAxisValue{"ConvertEmpty", "1440", "", "Convert '' is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyPress {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* caption;
};
void PrintTo(const KeyPress& k, std::ostream* out) { *out << k.name; }

class ShortcutCaption : public ParametersWindow, public ::testing::WithParamInterface<KeyPress> {};

// The key pressed on a jog-key button, with the modifiers held, becomes its
// caption in the form the Movements menu reads; a key without a name, or a
// modifier alone, gives "".
TEST_P(ShortcutCaption, IsTheKeyPressedWithItsModifiers) {
    StartWindows();
    TVParameters_Axis& d = *VParameters_Axis;
    std::vector<std::string> captions;
    // Modal, as the parameters window opens it: the menu's own shortcuts
    // (Alt+Up and Alt+Down jog) rest meanwhile.
    WhenModal pressing(d, [&] {
        for (TButton* button : {&d.Key_Dir_Pos, &d.Key_Dir_Neg}) {
            button->SetCaption("Alt+Up");
            QTest::keyClick(View(*button), GetParam().key, GetParam().modifiers);
            captions.push_back(button->Caption());
        }
        Click(d.BitBtn2);
    });
    d.ShowModal();
    ASSERT_TRUE(pressing.Ran());
    EXPECT_EQ(captions, (std::vector<std::string>{GetParam().caption, GetParam().caption}));
    if (*GetParam().caption) {
        EXPECT_EQ(ShortCutToText(TextToShortCut(captions[0])), GetParam().caption);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutCaption,
    ::testing::Values(KeyPress{"ShiftCtrlF5", Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+F5"},
                      KeyPress{"AltDown", Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
                      KeyPress{"CtrlAltPageUp", Qt::Key_PageUp, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+PgUp"},
                      KeyPress{"LetterAlone", Qt::Key_Q, Qt::NoModifier, "Q"},
                      KeyPress{"ShiftDigit", Qt::Key_7, Qt::ShiftModifier, "Shift+7"},
                      KeyPress{"Insert", Qt::Key_Insert, Qt::NoModifier, "Ins"},
                      KeyPress{"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, ""},
                      KeyPress{"KeyWithoutAName", Qt::Key_Print, Qt::NoModifier, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The ports 1 to 15 whose COM<n> entry opens at start, then "None"; a link
// to nothing is left out, and so is a port above 15.
TEST_F(ParametersWindow, ListsTheComPortsThatOpenAtStart) {
    sim::ControllerModel second;
    sim::PtyEndpoint third(second, sim::EndpointOptions{dir.File(""), 3, false});
    std::string error;
    ASSERT_TRUE(third.Start(error)) << error;
    ASSERT_EQ(::symlink("/nonexistent/tty", dir.File("COM5").c_str()), 0);
    sim::ControllerModel fourth;
    sim::PtyEndpoint beyond(fourth, sim::EndpointOptions{dir.File(""), 16, false});
    ASSERT_TRUE(beyond.Start(error)) << error;
    StartWindows();
    EXPECT_EQ(Vparameters->ComPort.Items(), (std::vector<std::string>{"1", "3", "None"}));
    EXPECT_EQ(Vparameters->ComPort.Text(), "1");
}

// The tool-1 rack position from the machine positions, in millimetres also
// in inch mode; the hidden A edit is left alone.
TEST_F(ParametersWindow, HomeToolMeasureTakesTheMachinePositionsInMillimetres) {
    TControl_Unit& c = StartWindows("", "Convert=25.4\r\n");
    TVparameters& w = *Vparameters;
    w.ToolHomeA.SetText("3");
    c.Axes[0].MachinePosition = 1440 * 100;
    c.Axes[1].MachinePosition = -1440 * 25;
    c.Axes[2].MachinePosition = 720;
    w.Button1.Click();
    EXPECT_EQ(w.ToolHomeX.Text(), "100");
    EXPECT_EQ(w.ToolHomeY.Text(), "-25");
    EXPECT_EQ(w.ToolHomeZ.Text(), "0.5");
    EXPECT_EQ(w.ToolHomeA.Text(), "3");
}

}  // namespace
