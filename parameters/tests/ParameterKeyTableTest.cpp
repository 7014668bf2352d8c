// The key table of the current console: size, order, spelling, and that it
// reaches every field of the model exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>

#include "ModelFields.h"
#include "ParameterTestSupport.h"

namespace {

// Each byte is lowered through unsigned char so that std::tolower never receives a negative value.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// 232 keys: 60 in the parameter section, then four axis sections of 19 keys each, then 96 more in
// the parameter section.
TEST(ParameterKeyTable, HoldsParameterFirstPartThenAxesThenSecondPart) {
    const auto& keys = CurrentParameterFileLayout().keys;
    ASSERT_EQ(keys.size(), 232u);
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string expected = kParameterSection;
        // Entries 60 to 135 belong to the axes. Entry 79 gives (79 - 60) / 19 = 1, the second
        // axis, and entry 135 gives 75 / 19 = 3.
        if (i >= 60 && i < 60 + 4 * 19) expected = AxisSection(static_cast<int>((i - 60) / 19));
        EXPECT_EQ(keys[i].section, expected) << "entry " << i << " " << keys[i].key;
    }
    struct Landmark {
        size_t index;
        const char* key;
    };
    // Key_Code_Rev at 78 and at 135 shows that the first and the last axis runs both end on the
    // same key.
    for (const Landmark& m : {Landmark{0, "Program_Name"}, Landmark{16, "Current_tool"},
                              Landmark{29, "CReset"}, Landmark{59, "CDoor_Int"},
                              Landmark{60, "Key_Dir_Pos"}, Landmark{78, "Key_Code_Rev"},
                              Landmark{135, "Key_Code_Rev"}, Landmark{136, "long1"},
                              Landmark{150, "long15"}, Landmark{151, "rad1"}, Landmark{181, "Time1"},
                              Landmark{196, "CommX"}, Landmark{200, "G54X"}, Landmark{219, "G58A"},
                              Landmark{220, "ZDeep"}, Landmark{223, "PointDist"},
                              Landmark{231, "ToolDia"}})
        EXPECT_EQ(keys[m.index].key, m.key) << "entry " << m.index;
}

TEST(ParameterKeyTable, KeysAreUniqueWithinTheirSectionIgnoringCase) {
    std::set<std::string> seen;
    for (const ParameterKey& entry : CurrentParameterFileLayout().keys)
        EXPECT_TRUE(seen.insert(Lower(entry.section) + "/" + Lower(entry.key)).second) << entry.key;
}

TEST(ParameterKeyTable, IrregularSpellingsAreExact) {
    std::set<std::string> keys;
    // The set compares case-sensitively, so each irregular spelling must appear exactly as listed.
    for (const ParameterKey& entry : CurrentParameterFileLayout().keys) keys.insert(entry.key);
    for (const char* key : {"CCoolant_on", "CCoolant_Off", "Limit_pos", "Limit_Neg", "Key_dir",
                            "AproachDist", "ProveFeed", "Current_tool", "long1", "rad1", "Var1",
                            "Time1", "ZDeep", "SideDist", "SensorFeed", "COut_6_ON", "COut_6_OFF",
                            "N_Pulses_unit", "Time_between_lub", "K_PunPun", "K_maxPun"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST(ParameterKeyTable, ReachesEveryFieldExactlyOnce) {
    const LoadedModel m = DistinctModel(CurrentParameterFileLayout());
    const std::vector<FieldValue> fields = AllFields(m.params, m.digitize);
    ASSERT_EQ(fields.size(), 232u);
    // Against a value-initialised model, a field still equal to its zero value was written by no
    // key. A value seen in two fields fails the set insertion.
    const LoadedModel zero;
    const std::vector<FieldValue> zeroFields = AllFields(zero.params, zero.digitize);
    std::set<std::string> values;
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_NE(fields[i].value, zeroFields[i].value) << fields[i].name << " is reached by no key";
        EXPECT_TRUE(values.insert(fields[i].value).second) << fields[i].name << " is reached twice";
    }
    EXPECT_TRUE(UnusedSlotsAreZero(m.params));
}

// Default and value initialisation must give the same fields, every one "0" or an empty quoted
// text.
TEST(ParameterModel, StartsAllZeroAndEmpty) {
    TParameters defaultInitialised;
    TDigitizeSettings digitizeDefault;
    const LoadedModel valueInitialised;
    for (const FieldValue& f : AllFields(defaultInitialised, digitizeDefault))
        EXPECT_TRUE(f.value == "0" || f.value == "\"\"") << f.name << " = " << f.value;
    EXPECT_EQ(AllFields(defaultInitialised, digitizeDefault),
              AllFields(valueInitialised.params, valueInitialised.digitize));
    EXPECT_TRUE(UnusedSlotsAreZero(defaultInitialised));
}

TEST(ParameterModel, LubricationIntervalDoesNotOverflow) {
    struct Case {
        int32_t seconds;
        int64_t ms;
    };
    // 5000000 s is 5000000000 ms and INT32_MAX s is 2147483647000 ms. Both are beyond int32_t, so
    // the product must be formed in 64 bits.
    for (const Case& c : {Case{1000, 1000000}, Case{5000000, 5000000000LL},
                          Case{INT32_MAX, 2147483647000LL}, Case{0, 0}}) {
        Tgeneral general{};
        general.Time_between_lub = c.seconds;
        EXPECT_EQ(LubricationIntervalMs(general), c.ms) << c.seconds;
    }
}

}  // namespace
