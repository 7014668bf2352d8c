// The console's faces: asked for by family, they resolve to exactly that
// family at the size asked, in points; the application's own font, which
// every control without a font of its own shows, is the text face.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <functional>

#include "ConsoleFonts.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

struct Face {
    const char* name;
    std::function<QFont()> font;  // made once the application exists
    const char* family;
    int points;
    bool bold;
    bool fixedPitch;
};

class ConsoleFace : public ::testing::TestWithParam<Face> {};

TEST_P(ConsoleFace, ResolvesToItsFamilyAtItsSize) {
    const QFontInfo info(GetParam().font());
    EXPECT_EQ(info.family().toStdString(), GetParam().family);
    EXPECT_EQ(info.pointSize(), GetParam().points);
    EXPECT_EQ(info.bold(), GetParam().bold);
    EXPECT_EQ(info.fixedPitch(), GetParam().fixedPitch);
    // The family's normal width, not a condensed face of it.
    EXPECT_EQ(info.styleName().toStdString(), GetParam().bold ? "Bold" : "Book");
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ConsoleFace,
    ::testing::Values(
        Face{"Text", [] { return console_fonts::TextFont(); }, "DejaVu Sans", 9, false, false},
        Face{"TextBold", [] { return console_fonts::TextFont(14, true); }, "DejaVu Sans", 14, true, false},
        Face{"Fixed", [] { return console_fonts::FixedFont(); }, "DejaVu Sans Mono", 9, false, true},
        Face{"FixedBoldPosition", [] { return console_fonts::FixedFont(22, true); }, "DejaVu Sans Mono", 22, true,
             true}),
    CaseName{});

TEST(ConsoleFaces, ControlsWithoutAFontOfTheirOwnShowTheTextFace) {
    QLabel label("Work");
    QPushButton button("RUN");
    QMenuBar menu;
    for (QWidget* w : std::initializer_list<QWidget*>{&label, &button, &menu}) {
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family().toStdString(), console_fonts::kTextFamily) << w->metaObject()->className();
        EXPECT_EQ(info.pointSize(), console_fonts::kTextPoints) << w->metaObject()->className();
    }
}

}  // namespace
