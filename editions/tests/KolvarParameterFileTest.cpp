// The earlier edition's "Mirenta.ini": its keys, its defaults, a missing
// file, a round trip, keys it does not know kept, a save that fails, and the
// current console reading what it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include "Errors.h"
#include "KolvarParameterFile.h"
#include "ModelFields.h"
#include "NamedCases.h"
#include "ParameterTestSupport.h"

namespace {

// Reads the earlier edition's "Mirenta.ini" from the program directory with its own key layout,
// counting every close request the reader makes so tests can check that none was made.
class KolvarParameterFile : public ParameterFileTest {
protected:
    const ParameterFileLayout& Kolvar() const { return KolvarParameterFileLayout(); }
    std::string MirentaPath() const { return (programDir_ / "Mirenta.ini").string(); }
    LoadedModel ReadKolvar() {
        LoadedModel m;
        Read_Parameter_File(m.params, m.digitize, MirentaPath(), Kolvar(), [this] { ++closeRequests_; });
        return m;
    }
};

// Counts how many of the layout's keys belong to the named section.
size_t KeysIn(const ParameterFileLayout& layout, const std::string& section) {
    return static_cast<size_t>(std::count_if(layout.keys.begin(), layout.keys.end(),
                                             [&](const ParameterKey& k) { return k.section == section; }));
}

TEST_F(KolvarParameterFile, HoldsTheCurrentKeysLessTheSecondRowTheToolsAboveTenAndTheProbe) {
    // With four axis sections, 128 + 4 × 19 = 204, so the total leaves no key for any other
    // section.
    EXPECT_EQ(KeysIn(Kolvar(), kParameterSection), 128u);
    for (int axis = 0; axis < kAxisCount; ++axis) EXPECT_EQ(KeysIn(Kolvar(), AxisSection(axis)), 19u) << axis;
    EXPECT_EQ(Kolvar().keys.size(), 204u);
    // Second-row rack keys, tools above ten, the current tool and the probe settings must all be
    // missing from this layout.
    for (const char* absent : {"Current_tool", "RowOffsetX", "RowOffsetY", "MaxToolRow1", "MaxToolRow2", "long11",
                               "rad15", "Var11", "Time15", "ZDeep", "SideDist", "SensorFeed"})
        EXPECT_EQ(FindParameterKey(Kolvar(), kParameterSection, absent), nullptr) << absent;
    // Tool 10, the A column of the rack and the plain COM port are the edges of what it keeps.
    for (const char* present : {"long10", "rad10", "Var10", "Time10", "ToolHomeA", "ToolOffsetA", "ComPort"})
        EXPECT_NE(FindParameterKey(Kolvar(), kParameterSection, present), nullptr) << present;
    // The keys it keeps come in the current console's order.
    std::vector<std::string> order, currentOrder;
    for (const ParameterKey& k : Kolvar().keys) order.push_back(k.section + "/" + k.key);
    // The current layout is filtered down to keys Kolvar also has. Because `order` lists every
    // Kolvar key, the two lists can only be equal if each Kolvar key exists in the current layout
    // and both layouts give them in the same sequence.
    for (const ParameterKey& k : CurrentParameterFileLayout().keys)
        if (FindParameterKey(Kolvar(), k.section, k.key)) currentOrder.push_back(k.section + "/" + k.key);
    EXPECT_EQ(order, currentOrder);
}

// One default per case: `field` renders a model value as text, so ints, doubles and letters
// compare as strings.
struct DefaultCase {
    const char* name;
    std::function<std::string(const LoadedModel&)> field;
    std::string expected;
};

class KolvarDefaults : public KolvarParameterFile, public ::testing::WithParamInterface<DefaultCase> {};

// With no file at all, every field must take its default, no close request or dialog may appear,
// and the file must not be created.
TEST_P(KolvarDefaults, AMissingFileReadsEveryDefaultWithoutAMessage) {
    const LoadedModel m = ReadKolvar();
    EXPECT_EQ(GetParam().field(m), GetParam().expected);
    EXPECT_EQ(closeRequests_, 0);
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(MirentaPath())) << "reading creates nothing";
}

// Doubles go through the exact formatter, which is why K_Arc is expected as "6e-07" rather than a
// rounded decimal.
std::string Text(double v) { return model_fields_detail::Exact(v); }
std::string Text(int32_t v) { return std::to_string(v); }

INSTANTIATE_TEST_SUITE_P(
    Defaults, KolvarDefaults,
    ::testing::Values(
        DefaultCase{"ComPortNone", [](const LoadedModel& m) { return Text(m.params.GeneralParams.ComPort); }, "-1"},
        DefaultCase{"LubricationTime", [](const LoadedModel& m) { return Text(m.params.GeneralParams.Lubrication_Time); }, "1000"},
        DefaultCase{"TimeBetweenLub", [](const LoadedModel& m) { return Text(m.params.GeneralParams.Time_between_lub); }, "5000000"},
        DefaultCase{"Acceleration", [](const LoadedModel& m) { return Text(m.params.GeneralParams.Acceleration); }, "5000"},
        DefaultCase{"MaxSpindleSpeed", [](const LoadedModel& m) { return Text(m.params.GeneralParams.Max_Spindle_Speed); }, "16000"},
        DefaultCase{"WheelDiv", [](const LoadedModel& m) { return Text(m.params.GeneralParams.Wheel_Div); }, "-4"},
        DefaultCase{"KArc", [](const LoadedModel& m) { return Text(m.params.GeneralParams.K_Arc); }, "6e-07"},
        DefaultCase{"KMaxPun", [](const LoadedModel& m) { return Text(m.params.GeneralParams.K_maxPun); }, "0.2"},
        DefaultCase{"ToolHomeZ", [](const LoadedModel& m) { return Text(m.params.GeneralParams.ToolHomeZ); }, "0"},
        DefaultCase{"CReset", [](const LoadedModel& m) { return Text(m.params.GeneralParams.CReset); }, "0"},
        DefaultCase{"Long1", [](const LoadedModel& m) { return Text(m.params.GeneralParams.ToolLength[1]); }, "0"},
        DefaultCase{"G54X", [](const LoadedModel& m) { return Text(m.params.GeneralParams.OffsetTable[1][1]); }, "0"},
        DefaultCase{"Zsafe", [](const LoadedModel& m) { return Text(m.digitize.Zsafe); }, "30"},
        DefaultCase{"ToolDia", [](const LoadedModel& m) { return Text(m.digitize.ToolDia); }, "10"},
        DefaultCase{"XJogKeys", [](const LoadedModel& m) { return m.params.Axis[0].Key_Dir_Pos + m.params.Axis[0].Key_Dir_Neg + m.params.Axis[0].Letter_Ident; }, "XXX"},
        DefaultCase{"AJogKeys", [](const LoadedModel& m) { return m.params.Axis[3].Key_Dir_Pos + m.params.Axis[3].Key_Dir_Neg + m.params.Axis[3].Letter_Ident; }, "AAA"},
        DefaultCase{"ZPulses", [](const LoadedModel& m) { return Text(m.params.Axis[2].N_Pulses_unit); }, "1000"},
        DefaultCase{"YErrors", [](const LoadedModel& m) { return Text(m.params.Axis[1].In_Pos_Error) + "/" + Text(m.params.Axis[1].Moving_Error); }, "100/500"},
        DefaultCase{"ServoGains", [](const LoadedModel& m) { return Text(m.params.Axis[0].Pos_Constant) + "/" + Text(m.params.Axis[0].Vel_Constant) + "/" + Text(m.params.Axis[0].Integral_Constant); }, "20/200/10"},
        DefaultCase{"PendantCodes", [](const LoadedModel& m) { return Text(m.params.Axis[0].Key_Code_For) + "/" + Text(m.params.Axis[0].Key_Code_Rev); }, "0/0"}),
    named_cases::CaseName{});

// A model with a distinct, usable value in every field must come back field for field after being
// written and read again.
TEST_F(KolvarParameterFile, WrittenFileReadsBackToTheSameValues) {
    const LoadedModel original = DistinctWorkableModel(Kolvar());
    Write_Parameter_File(original.params, original.digitize, MirentaPath(), Kolvar());
    const LoadedModel m = ReadKolvar();
    EXPECT_EQ(AllFields(m.params, m.digitize), AllFields(original.params, original.digitize));
}

// A file the current console wrote keeps what the earlier edition does not
// know; its tool 11 is neither read nor written.
TEST_F(KolvarParameterFile, KeysItDoesNotKnowAreKeptAndNotRead) {
    // Mixes keys Kolvar lacks (long11, Current_tool), an unknown key and an unknown section with
    // one key it knows (long1), all with CRLF line ends.
    WriteText(MirentaPath(),
              "[Parameter]\r\nlong11=-12.5\r\nCurrent_tool=4\r\nMy_Note=kept\r\nlong1=3\r\n[Extra]\r\nA=1\r\n");
    LoadedModel m = ReadKolvar();
    // long11 is not in the layout, so tool 11 keeps its zero.
    EXPECT_EQ(m.params.GeneralParams.ToolLength[11], 0);
    EXPECT_EQ(m.params.GeneralParams.ToolLength[1], 3);
    m.params.GeneralParams.ToolLength[1] = 7;
    // Tool 11's new value must not reach the file; the kept "long11=-12.5" line must survive the
    // write.
    m.params.GeneralParams.ToolLength[11] = 99;
    Write_Parameter_File(m.params, m.digitize, MirentaPath(), Kolvar());
    const std::string text = ReadText(MirentaPath());
    // Each kept line is searched for in the written text, together with the changed long1.
    for (const char* kept : {"long11=-12.5\r\n", "Current_tool=4\r\n", "My_Note=kept\r\n", "[Extra]\r\nA=1\r\n",
                             "long1=7\r\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

// Kolvar writes the current console's file, and the current reader then fills each key Kolvar does
// not write with its own default.
TEST_F(KolvarParameterFile, TheCurrentConsoleReadsItsOwnDefaultsForTheKeysItLacks) {
    const LoadedModel written = DistinctModel(Kolvar());
    Write_Parameter_File(written.params, written.digitize, ParameterPath(), Kolvar());
    const LoadedModel m = ReadFile(ParameterPath());
    EXPECT_EQ(m.params.GeneralParams.Current_tool, 0);
    EXPECT_EQ(m.params.GeneralParams.ZDeep, 6);
    EXPECT_EQ(m.params.GeneralParams.SideDist, 10);
    EXPECT_EQ(m.params.GeneralParams.SensorFeed, 500);
    EXPECT_EQ(m.params.GeneralParams.RowOffsetX, -25.98);
    EXPECT_EQ(m.params.GeneralParams.ToolLength[11], 0);
    // Tool 10 is shared by both layouts, so its written value comes through.
    EXPECT_EQ(m.params.GeneralParams.ToolLength[10], written.params.GeneralParams.ToolLength[10]);
}

// A save that cannot be stored whole leaves the old file as it was.
TEST_F(KolvarParameterFile, SaveThatFailsHalfWayKeepsTheOldFile) {
    // The old file is written first from defaults, before any size limit applies.
    const LoadedModel old = ReadKolvar();
    Write_Parameter_File(old.params, old.digitize, MirentaPath(), Kolvar());
    const std::string before = ReadText(MirentaPath());
    const LoadedModel changed = DistinctModel(Kolvar());
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the process; ignoring it makes the
    // write fail with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // 512 bytes is too small for the whole file, so the save fails part of the way through.
    limit.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_THROW(Write_Parameter_File(changed.params, changed.digitize, MirentaPath(), Kolvar()), EInOutError);
    // The limit and the handler are restored before the comparison, so reading the file back and
    // any later test run without them.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    // The failed save must leave the earlier text byte for byte.
    EXPECT_EQ(ReadText(MirentaPath()), before);
}

}  // namespace
