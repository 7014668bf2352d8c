// The main menu's keys on a real X display, pressed as an operator's
// keyboard sends them (the X server's test extension), with the console
// against the simulated controller: every key of the menu fires its command
// while an edit of the main window has the focus and while another,
// non-modal window is active, and none while the parameters window is open
// modally; where items share a key, the first in menu order acts. A menu
// item whose command rebuilds the menus (the parameters window accepted)
// leaves menus that work, by the mouse and by the keys.
//
// Runs under xvfb-run (CTest does so where it is installed); without an X
// display every test is skipped.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControllerBits.h"
#include "Files.h"
#include "MainWindowLayout.h"
#include "SimulatedMachine.h"
#include "Views.h"
#include "XDisplayPlatform.h"
#include "XTestKeyboard.h"
#include "XTestPointer.h"
#include "Vparameters.h"

namespace {

// A key of the menu, what makes its command's effect visible, and the effect.
struct KeyCase {
    const char* name;
    const char* key;
    std::function<void()> prepare;
    std::function<bool()> fired;
    // Keys whose item does nothing: this is typed after them, and the
    // focused edit must show it and nothing else of the key.
    char typedAfter = 0;
};

class MenuKeys : public SimulatedMachine {
protected:
    void SetUp() override {
        if (!XDisplayEnvironment::Ready()) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        if (!keyboard.Ready()) GTEST_SKIP() << keyboard.Why();
        if (!pointer.Ready()) GTEST_SKIP() << pointer.Why();
    }

    TControl_Unit& Started(const std::string& everyAxis = {}) {
        WriteParameters({}, everyAxis);
        TControl_Unit& c = Start();
        QWidget* window = LayOutMainWindow(c);
        window->resize(1280, 760);
        c.Show();
        EXPECT_TRUE(PumpUntil([&] { return !c.MotorOffPending && StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Connected);
        return c;
    }

    // The edit's window active and the edit focused, as the X server sees it.
    bool FocusOn(TEdit& edit) {
        QLineEdit* line = View(edit);
        QWidget* window = line->window();
        if (!PumpUntil([&] { return window->isVisible(); })) return false;
        window->raise();
        window->activateWindow();
        line->setFocus();
        return PumpUntil([&] {
            if (QApplication::activeWindow() != window) window->activateWindow();
            return QApplication::focusWidget() == line;
        });
    }

    // Whether the outputs on the line, as the controller last took them, have the bits.
    bool OnTheLine(uint8_t bits) { return (model.Outputs() & bits) == bits; }
    bool OffTheLine(uint8_t bits) { return (model.Outputs() & bits) == 0; }
    void Settle(const std::function<bool()>& done) { EXPECT_TRUE(PumpUntil(done)) << "the preparation did not settle"; }

    // Every key of the main menu, its command and that command's effect.
    std::vector<KeyCase> MenuTable(TControl_Unit& c, TEdit& focused) {
        using namespace OutputBit;
        const auto output = [this, &c](const char* name, const char* key, void (TControl_Unit::*before)(),
                                       uint8_t bits, bool on) {
            return KeyCase{name, key,
                           [this, &c, before, bits] {
                               (c.*before)();
                               Settle([&] { return (model.Outputs() & bits) == (c.Outputs & bits); });
                           },
                           [this, bits, on] { return on ? OnTheLine(bits) : OffTheLine(bits); }};
        };
        const auto setting = [&c](const char* name, const char* key, int32_t TControl_Unit::*field, int32_t from,
                                  int32_t to) {
            return KeyCase{name, key, [&c, field, from] { c.*field = from; },
                           [&c, field, to] { return c.*field == to; }};
        };
        const auto nothing = [this, &c, &focused](const char* name, const char* key) {
            return KeyCase{name, key,
                           [this, &c, &focused] {
                               focused.SetText("25");
                               View(focused)->end(false);
                               noted = c.Outputs & ToolUnclamp;
                           },
                           [&c, &focused, this] {
                               return focused.Text() == "257" && (c.Outputs & ToolUnclamp) == noted;
                           },
                           '7'};
        };
        return {
            output("CoolantOff_F3", "F3", &TControl_Unit::CoolantOn, Coolant, false),
            output("CoolantOn_F4", "F4", &TControl_Unit::CoolantOff, Coolant, true),
            output("SpindleReverse_ShiftF2", "Shift+F2", &TControl_Unit::SpindleStop, SpindleReverse, true),
            output("SpindleForward_CtrlF2", "Ctrl+F2", &TControl_Unit::SpindleStop, SpindleForward, true),
            output("SpindleOff_F2", "F2", &TControl_Unit::SpindleForward, SpindleForward | SpindleReverse, false),
            setting("ManVelDec_F5", "F5", &TControl_Unit::ManualVelocity, 2000, 1000),
            setting("ManVelInc_F6", "F6", &TControl_Unit::ManualVelocity, 1000, 2000),
            setting("ManStepDec_F7", "F7", &TControl_Unit::ManualStep, 1000, 100),
            setting("ManStepInc_F8", "F8", &TControl_Unit::ManualStep, 100, 1000),
            setting("CutFeedDec_F9", "F9", &TControl_Unit::CuttingFeedPercent, 100, 90),
            setting("CutFeedInc_F10", "F10", &TControl_Unit::CuttingFeedPercent, 90, 100),
            setting("RapidFeedDec_F11", "F11", &TControl_Unit::RapidFeedPercent, 100, 90),
            setting("RapidFeedInc_F12", "F12", &TControl_Unit::RapidFeedPercent, 90, 100),
            output("Relay7On_ShiftF7", "Shift+F7", &TControl_Unit::Relay7Off, Relay7, true),
            output("Relay7Off_CtrlShiftF7", "Ctrl+Shift+F7", &TControl_Unit::Relay7On, Relay7, false),
            output("Relay8On_ShiftF8", "Shift+F8", &TControl_Unit::Relay8Off, Relay8, true),
            output("Relay8Off_CtrlShiftF8", "Ctrl+Shift+F8", &TControl_Unit::Relay8On, Relay8, false),
            KeyCase{"HardResetShown_CtrlShiftF1", "Ctrl+Shift+F1", [&c] { c.Total_Reset.Hide(); },
                    [&c] { return c.Total_Reset.Visible(); }},
            KeyCase{"Hold_CtrlH", "Ctrl+H", [this, &c] { noted = c.HoldCount; },
                    [this, &c] { return c.HoldCount > noted && !c.HoldRequest; }},
            KeyCase{"Disconnect_CtrlD", "Ctrl+D",
                    [this, &c] {
                        if (!c.Connected) c.ConnectMachine();
                        Settle([&] { return OnTheLine(ServoEnable); });
                    },
                    [this, &c] { return !c.Connected && OffTheLine(ServoEnable); }},
            KeyCase{"RunRefusedDisconnected_CtrlR", "Ctrl+R",
                    [&c] {
                        c.DisconnectMachine();
                        c.Edit1.SetText("");
                    },
                    [&c] { return c.Edit1.Text() == "Control DISCONECTED"; }},
            KeyCase{"Connect_CtrlC", "Ctrl+C", [&c] { c.DisconnectMachine(); },
                    [this, &c] { return c.Connected && OnTheLine(ServoEnable); }},
            KeyCase{"Reset_F1", "F1", [this, &c] { noted = c.ResetCount; },
                    [this, &c] { return c.ResetCount > noted && c.ResetDepth == 0; }},
            KeyCase{"New_CtrlN", "Ctrl+N",
                    [this] {
                        dialogs.fileAnswers.push_back("");  // the name not given
                        noted = dialogs.fileRequests.size();
                    },
                    [this, &c] { return dialogs.fileRequests.size() > noted && c.Program_list.Lines().Count() == 0; }},
            KeyCase{"Open_CtrlO", "Ctrl+O",
                    [this] {
                        dir.Write("other.nc", "N5 G00 X5\r\nM30\r\n");
                        dialogs.fileAnswers.push_back(dir.File("other.nc"));
                    },
                    [&c] { return c.Program_list.Lines().Count() > 0 && c.Program_list.Lines()[0] == "N5 G00 X5"; }},
            KeyCase{"Save_CtrlS", "Ctrl+S",
                    [this, &c] {
                        c.Params.GeneralParams.Program_Name = dir.File("kept.nc");
                        c.Program_list.Lines().SetText("N7 G00 Y7\r\nM30\r\n");
                    },
                    [this] {
                        return FileExists(dir.File("kept.nc")) && dir.Read("kept.nc") == "N7 G00 Y7\r\nM30\r\n";
                    }},
            KeyCase{"SaveAs_CtrlA", "Ctrl+A", [this] { dialogs.fileAnswers.push_back(dir.File("saved.nc")); },
                    [this] { return FileExists(dir.File("saved.nc")); }},
            KeyCase{"Offsets_Ins", "Ins", [] { Offsets->Hide(); }, [] { return Offsets->Visible(); }},
            KeyCase{"Parameters_CtrlP", "Ctrl+P", [this] { CancelParametersWhenOpen(); },
                    [this] { return parametersSeen && !Vparameters->Visible(); }},
            nothing("ToolUnclampDoesNothing_CtrlU", "Ctrl+U"),
            nothing("ToolClampDoesNothing_CtrlAltU", "Ctrl+Alt+U"),
            KeyCase{"JogPlusX_AltUp", "Alt+Up", [this] { NoteChipTargets(); },
                    [this] { return ChipTargetsMoved() == std::vector<bool>{true, false, false, false}; }},
        };
    }

    // Each row: its preparation, the focus on the edit, the key, its effect.
    void PressEveryKeyOfTheMenu(TControl_Unit& c, TEdit& focused) {
        for (const KeyCase& k : MenuTable(c, focused)) {
            SCOPED_TRACE(k.name);
            k.prepare();
            ASSERT_TRUE(FocusOn(focused));
            keyboard.Press(TextToShortCut(k.key));
            if (k.typedAfter) keyboard.Type(k.typedAfter);
            ASSERT_TRUE(PumpUntil(k.fired, 10000)) << k.key << " did not fire its command";
        }
    }

    // The parameters window, once open, is cancelled from inside its loop.
    void CancelParametersWhenOpen() {
        parametersSeen = false;
        watch = std::make_unique<QTimer>();
        QObject::connect(watch.get(), &QTimer::timeout, [this] {
            if (!Vparameters->Modal()) return;
            parametersSeen = true;
            watch->stop();
            Vparameters->SetModalResult(ModalResult::Cancel);
        });
        watch->start(5);
    }

    void NoteChipTargets() {
        for (int n = 0; n < 4; ++n) chipTargets[n] = model.Chip(n).Target();
    }
    std::vector<bool> ChipTargetsMoved() {
        std::vector<bool> moved;
        for (int n = 0; n < 4; ++n) moved.push_back(model.Chip(n).Target() != chipTargets[n]);
        return moved;
    }

    XTestKeyboard keyboard;
    XTestPointer pointer;
    std::unique_ptr<QTimer> watch;
    bool parametersSeen = false;
    uint64_t noted = 0;
    int32_t chipTargets[4] = {};
};

TEST_F(MenuKeys, EachKeyFiresItsCommandWhileAnEditOfTheMainWindowHasTheFocus) {
    TControl_Unit& c = Started();
    PressEveryKeyOfTheMenu(c, c.TSpindle);
}

TEST_F(MenuKeys, EachKeyFiresItsCommandWhileTheInterpreterWindowIsActive) {
    TControl_Unit& c = Started();
    VRunMDI->Show();
    PressEveryKeyOfTheMenu(c, VRunMDI->Search_window);
}

// What the commands of the menu would change.
struct CommandTraces {
    uint8_t outputs;
    int32_t velocity, step, cuttingFeed, rapidFeed;
    int32_t xTarget;
    bool connected, hardResetShown, offsetsShown, holdRequest;
    uint64_t resets, holds;
    int programLines;
    size_t fileRequests;
    friend bool operator==(const CommandTraces&, const CommandTraces&) = default;
};

TEST_F(MenuKeys, NoKeyFiresWhileTheParametersWindowIsOpen) {
    TControl_Unit& c = Started();
    const auto traces = [&] {
        return CommandTraces{c.Outputs,
                             c.ManualVelocity,
                             c.ManualStep,
                             c.CuttingFeedPercent,
                             c.RapidFeedPercent,
                             c.Axes[0].Target,
                             c.Connected,
                             c.Total_Reset.Visible(),
                             Offsets->Visible(),
                             c.HoldRequest,
                             c.ResetCount,
                             c.HoldCount,
                             c.Program_list.Lines().Count(),
                             dialogs.fileRequests.size()};
    };
    const std::vector<KeyCase> table = MenuTable(c, c.TSpindle);
    CommandTraces before{};
    bool keysTyped = false;
    QTimer inside;
    QObject::connect(&inside, &QTimer::timeout, [&] {
        if (!Vparameters->Modal()) return;
        inside.stop();
        before = traces();
        ASSERT_TRUE(FocusOn(Vparameters->Password));
        for (const KeyCase& k : table) keyboard.Press(TextToShortCut(k.key));
        keyboard.Press(TextToShortCut("Ctrl+P"));
        // The keys arrive in order: once this shows, every key before it has been seen.
        keyboard.Type('7');
        keysTyped = PumpUntil([] { return Vparameters->Password.Text() == "7"; });
        Vparameters->SetModalResult(ModalResult::Cancel);
    });
    inside.start(5);
    ASSERT_TRUE(FocusOn(c.TSpindle));
    keyboard.Press(TextToShortCut("Ctrl+P"));
    ASSERT_TRUE(PumpUntil([&] { return keysTyped; }));
    EXPECT_TRUE(before == traces()) << "a menu command ran under the modal window";
    EXPECT_TRUE(PumpUntil([] { return !Vparameters->Visible(); }));
}

// Every axis jogs plus on F3, the key of Coolant OFF as well.
TEST_F(MenuKeys, AKeyOfSeveralItemsActsOnTheFirstInMenuOrder) {
    TControl_Unit& c = Started("Key_Dir_Pos=F3\r\n");
    c.CoolantOn();
    ASSERT_TRUE(PumpUntil([&] { return OnTheLine(OutputBit::Coolant); }));
    NoteChipTargets();
    ASSERT_TRUE(FocusOn(c.TSpindle));
    keyboard.Press(TextToShortCut("F3"));
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(ChipTargetsMoved()[0]); }));
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(ChipTargetsMoved(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(OnTheLine(OutputBit::Coolant));
}

// The action of `menu` (a menu bar or a menu) whose caption, without its
// shortcut, is `caption`; null when it has none.
QAction* ActionCaptioned(const QWidget& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text().section('\t', 0, 0) == caption) return action;
    }
    return nullptr;
}

class MenuRebuiltByItsOwnItem : public MenuKeys {
protected:
    // The menu of the main window's bar opened by a click on its title, and
    // its item clicked, as an operator does with the mouse.
    bool ChooseFromMenu(TControl_Unit& c, const char* menuCaption, const char* itemCaption) {
        QMenuBar* bar = View(c.MainMenu1);
        if (!PumpUntil([&] { return bar->isVisible() && ActionCaptioned(*bar, menuCaption); })) return false;
        QAction* title = ActionCaptioned(*bar, menuCaption);
        bar->window()->raise();
        bar->window()->activateWindow();
        pointer.Click(bar->mapToGlobal(bar->actionGeometry(title).center()));
        QMenu* menu = title->menu();
        // Qt's own code, below the item's handler, goes on using the menu
        // after the handler: freed meanwhile, it writes into freed memory
        // (which a sanitizer does not see in the uninstrumented Qt library).
        QObject::connect(menu, &QObject::destroyed, [this] {
            if (handlersRunning > 0) ++menusFreedUnderTheirHandler;
        });
        if (!PumpUntil([&] { return menu->isVisible() && ActionCaptioned(*menu, itemCaption); })) return false;
        pointer.Click(menu->mapToGlobal(menu->actionGeometry(ActionCaptioned(*menu, itemCaption)).center()));
        return true;
    }

    // Mapped on the X display and given the focus: a click reaches it.
    static bool OnScreenAndActive(QWidget& window) {
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return false;
        if (QApplication::activeWindow() != &window) window.activateWindow();
        return QApplication::activeWindow() == &window;
    }

    // Each time the parameters window is open and on the screen: A's letter
    // changed, as the per-axis dialog would, so that the jog menu changes,
    // then the password in its edit and OK clicked with the mouse.
    void AcceptParametersEachTime(TControl_Unit& c) {
        watch = std::make_unique<QTimer>();
        QObject::connect(watch.get(), &QTimer::timeout, [this, &c] {
            if (!Vparameters->Modal() || acceptingNow || !OnScreenAndActive(*View(*Vparameters))) return;
            acceptingNow = true;
            ++accepted;
            c.Params.Axis[3].Letter_Ident = accepted % 2 ? "B" : "A";
            Vparameters->Password.SetText(TVparameters::kPassword);
            pointer.Click(*View(Vparameters->BitBtn1));
        });
        watch->start(5);
    }

    // The parameters road ran to its end: the window closed, the chips
    // reloaded and the Reset after them over.
    bool RoadEnded(TControl_Unit& c, uint64_t resetsBefore) {
        const bool ended =
            PumpUntil([&] { return !Vparameters->Modal() && c.ResetCount > resetsBefore && c.ResetDepth == 0; }, 15000);
        acceptingNow = false;
        return ended;
    }

    // Counts the handlers of the main menu's items while they run.
    void CountRunningHandlers(TMenuItem& menu) {
        for (int i = 0; i < menu.Count(); ++i) {
            TMenuItem& item = menu.Item(i);
            CountRunningHandlers(item);
            if (!item.OnClick) continue;
            item.OnClick = [this, handler = item.OnClick](TComponent& sender) {
                ++handlersRunning;
                handler(sender);
                --handlersRunning;
            };
        }
    }

    int accepted = 0;
    bool acceptingNow = false;
    int handlersRunning = 0;
    int menusFreedUnderTheirHandler = 0;
};

// Accepting the window rebuilds the Movements menu (its letters and keys may
// have changed) while the Setup menu's item that opened it is still in its
// handler: the menus in use must outlive it.
TEST_F(MenuRebuiltByItsOwnItem, TheParametersWindowAcceptedFromTheMenuOpensAgainByItsKey) {
    TControl_Unit& c = Started();
    CountRunningHandlers(c.MainMenu1);
    AcceptParametersEachTime(c);
    uint64_t resets = c.ResetCount;
    ASSERT_TRUE(ChooseFromMenu(c, "Setup", "Parameters"));
    ASSERT_TRUE(RoadEnded(c, resets)) << "the window opened by the menu was not accepted";
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(menusFreedUnderTheirHandler, 0) << "the Setup menu was freed while its item's handler ran";

    resets = c.ResetCount;
    ASSERT_TRUE(FocusOn(c.TSpindle));
    keyboard.Press(TextToShortCut("Ctrl+P"));
    ASSERT_TRUE(RoadEnded(c, resets)) << "Ctrl+P did not open the window again";
    EXPECT_EQ(accepted, 2);

    // The menus rebuilt after both roads: the Movements items are there and
    // the Setup menu opens the window once more.
    resets = c.ResetCount;
    ASSERT_TRUE(ChooseFromMenu(c, "Setup", "Parameters"));
    ASSERT_TRUE(RoadEnded(c, resets));
    EXPECT_EQ(accepted, 3);
    EXPECT_EQ(menusFreedUnderTheirHandler, 0) << "the Setup menu was freed while its item's handler ran";
    QMenuBar* bar = View(c.MainMenu1);
    ASSERT_TRUE(PumpUntil([&] {
        QAction* movements = ActionCaptioned(*bar, "Movements");
        return movements && movements->menu() && ActionCaptioned(*movements->menu(), "+X") != nullptr &&
               ActionCaptioned(*movements->menu(), "-B") != nullptr;
    }));
}

}  // namespace
