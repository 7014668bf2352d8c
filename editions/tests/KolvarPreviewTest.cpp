// The earlier edition's program preview beside the current one's: where a
// letter's number ends and which '(' opens a comment, seen in the contour
// text each writes for the same program, or in the error that ends it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Errors.h"
#include "KolvarPreviewRules.h"
#include "PreviewFixture.h"

namespace {

using Lines = std::vector<std::string>;

struct PreviewCase {
    const char* name;
    Lines program;  // after "G0 X0 Y0 Z0" and "G1 X1"
    // The contour text's point lines after the first ("1,0,0,"), or the
    // conversion error's message.
    std::string current;
    std::string kolvar;
};

enum class Edition { Current, Kolvar };

class PreviewSideBySide : public PreviewFixture,
                          public ::testing::WithParamInterface<std::tuple<PreviewCase, Edition>> {
protected:
    // The points written after the first, each line ending in ";", or the
    // error that ended the preview.
    std::string PointsOrError(const Lines& program) {
        Lines lines = {"G0 X0 Y0 Z0", "G1 X1"};
        lines.insert(lines.end(), program.begin(), program.end());
        try {
            Preview(lines);
        } catch (const Exception& error) {
            return error.what();
        }
        std::string points;
        for (size_t i = 3; i < text.size(); ++i) points += text[i] + ";";
        return points;
    }
    KolvarPreviewRules kolvarRules;
};

TEST_P(PreviewSideBySide, EachEditionReadsTheLineItsWay) {
    const auto& [k, edition] = GetParam();
    if (edition == Edition::Kolvar) preview.SetRules(kolvarRules);
    EXPECT_EQ(PointsOrError(k.program), edition == Edition::Kolvar ? k.kolvar : k.current);
}

// The last line is read three times: once as the line, twice past the end.
const PreviewCase kCases[] = {
    {"PlainWordsReadAlike", {"X2 Y3"}, "2,3,0,;2,3,0,;2,3,0,;", "2,3,0,;2,3,0,;2,3,0,;"},
    // Kolvar's preview would read X 2, but its run refuses the line, and so
    // does the preview.
    {"ABlankAfterTheLetterIsRefusedAsTheRunsRefuseIt", {"X 2 Y3"}, "the X word has no value", "the X word has no value"},
    {"ASemicolonMakesTheRestOfTheLineAComment", {"X2 ; Y9 G73"}, "2,0,0,;2,0,0,;2,0,0,;", "2,0,0,;2,0,0,;2,0,0,;"},
    {"BlanksInsideTheNumberAreSkippedOnlyInKolvar",
     {"X1 0"},
     "1,0,0,;1,0,0,;1,0,0,;",
     "10,0,0,;10,0,0,;10,0,0,;"},
    {"ACommentRightAfterANumberJoinsItInKolvar",
     {"X2(end)"},
     "2,0,0,;2,0,0,;2,0,0,;",
     "'2(' is not a valid floating point value"},
    {"ACommentRightAfterAnotherIsReadAsWordsInKolvar",
     {"(a)(X5 ok)"},
     "1,0,0,;1,0,0,;1,0,0,;",
     "5,0,0,;5,0,0,;5,0,0,;"},
    {"ACommentAfterAWordAndABlankStillJoinsTheNumberInKolvar",
     {"X4 (Y9 ok)"},
     "4,0,0,;4,0,0,;4,0,0,;",
     "'4(' is not a valid floating point value"},
    {"WordsAfterAClosedCommentAreRead", {"(a)Y6"}, "1,6,0,;1,6,0,;1,6,0,;", "1,6,0,;1,6,0,;1,6,0,;"},
};

std::string CaseAndEdition(const ::testing::TestParamInfo<std::tuple<PreviewCase, Edition>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Edition::Kolvar ? "_Kolvar" : "_Current");
}

void PrintTo(const std::tuple<PreviewCase, Edition>& param, std::ostream* out) {
    *out << std::get<0>(param).name << (std::get<1>(param) == Edition::Kolvar ? " in Kolvar" : " in the current");
}

INSTANTIATE_TEST_SUITE_P(Lines, PreviewSideBySide,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Edition::Current, Edition::Kolvar)),
                         CaseAndEdition);

}  // namespace
