// Labels that paint what lies under them from a picture, and numbers put
// together from cells: the window shows what Qt shows of the same label
// painting itself, and a new text repaints the label alone.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

#include "NamedCases.h"
#include "OwnUnderlay.h"
#include "QtTestSupport.h"
#include "ViewBinding.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// A position label as the console lays it out: bold, fixed-pitch, of a
// fixed size at the right of its share of a group box in a window.
class PositionLabelWindow : public ::testing::Test {
protected:
    PositionLabelWindow() {
        window.resize(420, 140);
        auto* whole = new QVBoxLayout(&window);
        box = new QGroupBox;
        whole->addWidget(box);
        auto* columns = new QHBoxLayout(box);
        label = new QLabel("*");
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(22);
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedSize(260, label->sizeHint().height());
        columns->addWidget(label, 1, Qt::AlignRight | Qt::AlignVCenter);
        window.show();
    }

    // The label's place in a fresh rendering of the whole window.
    QImage Shown() {
        const QRect place(label->mapTo(&window, QPoint(0, 0)), label->size());
        return window.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget window;
    QGroupBox* box = nullptr;
    QLabel* label = nullptr;
};

struct NumberCase {
    const char* name;
    const char* text;
};

class NumberFromCells : public PositionLabelWindow, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFromCells, ShowsWhatTheLabelShowsPaintingItself) {
    label->setText(GetParam().text);
    QObject* cells = PaintTextFromCells(*label);
    const QImage fromCells = Shown();
    const QImage again = Shown();  // the cells drawn before
    delete cells;
    const QImage fromLabel = Shown();
    EXPECT_EQ(fromCells, fromLabel);
    EXPECT_EQ(again, fromLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberFromCells,
    ::testing::Values(NumberCase{"Zero", ".000"}, NumberCase{"Negative", "-10.000"},
                      NumberCase{"WidestTravel", "-19999.999"}, NumberCase{"EveryDigit", "0123456789"},
                      NumberCase{"Signed", "+1.5"}, NumberCase{"Empty", ""}, NumberCase{"LeadingBlank", " 12.5"},
                      NumberCase{"OneDigit", "7"}, NumberCase{"NotANumberIsLeftToTheLabel", "To GO"}),
    CaseName{});

// Numbers that follow each other as the axes move: each text is what the
// label would show, whichever cells earlier texts drew.
TEST_F(PositionLabelWindow, ChangingNumbersShowWhatTheLabelShows) {
    QObject* cells = PaintTextFromCells(*label);
    const char* texts[] = {"23.928", "23.941", "-0.007", "123.456", "23.941", "9.999", "10.000"};
    for (const char* text : texts) {
        label->setText(text);
        const QImage fromCells = Shown();
        cells->setParent(nullptr);
        label->removeEventFilter(cells);
        label->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage fromLabel = Shown();
        label->installEventFilter(cells);
        label->setAttribute(Qt::WA_OpaquePaintEvent, true);
        EXPECT_EQ(fromCells, fromLabel) << text;
    }
    delete cells;
}

// Each character at every place: a label's cells of one character are
// drawn together, and each must still be what the label shows of it.
TEST_F(PositionLabelWindow, EveryCharacterAtEveryPlaceShowsWhatTheLabelShows) {
    QObject* cells = PaintTextFromCells(*label);
    for (const char c : std::string("0123456789.-+")) {
        for (const std::string& text : {std::string(12, c), std::string(1, c) + std::string(11, ' ')}) {
            label->setText(QString::fromStdString(text));
            const QImage fromCells = Shown();
            label->removeEventFilter(cells);
            label->setAttribute(Qt::WA_OpaquePaintEvent, false);
            const QImage fromLabel = Shown();
            label->installEventFilter(cells);
            label->setAttribute(Qt::WA_OpaquePaintEvent, true);
            EXPECT_EQ(fromCells, fromLabel) << '"' << text << '"';
        }
    }
    delete cells;
}

// An axis moving through a thousand positions: the label draws each
// character's cells once for all its places, not once per place.
TEST_F(PositionLabelWindow, CellsOfACharacterAreDrawnOnceForAllPlaces) {
    QObject* cells = PaintTextFromCells(*label);
    for (int step = 0; step < 1000; ++step) {
        label->setText(QString::number(-123.456 + step * 7.891, 'f', 3));
        (void)Shown();
    }
    const int characters = 12;  // ten digits, the point and the sign
    EXPECT_LE(TextCellDrawings(*cells), 2 * characters);
    delete cells;
}

// A new number repaints the label and nothing under it: not the group box,
// not the window.
TEST_F(PositionLabelWindow, ANewNumberRepaintsTheLabelAlone) {
    PaintTextFromCells(*label);
    int labelPaints = 0, boxPaints = 0, windowPaints = 0;
    // The hooks go before the counts they write: the window, which outlives
    // this body, sends its children's removal through them when it closes.
    const auto countPaints = [](QObject* watched, int& paints) {
        return std::make_unique<views::EventHook>(watched, [&paints](QEvent& event) {
            paints += event.type() == QEvent::Paint;
            return false;
        });
    };
    const auto labelHook = countPaints(label, labelPaints);
    const auto boxHook = countPaints(box, boxPaints);
    const auto windowHook = countPaints(&window, windowPaints);
    // The window's first paint, whole.
    label->setText("1");
    ASSERT_TRUE(WaitUntil([&] { return labelPaints > 0; }));
    labelPaints = boxPaints = windowPaints = 0;
    label->setText("12.345");
    ASSERT_TRUE(WaitUntil([&] { return labelPaints > 0; }));
    label->setText("12.346");
    ASSERT_TRUE(WaitUntil([&] { return labelPaints > 1; }));
    EXPECT_EQ(boxPaints, 0);
    EXPECT_EQ(windowPaints, 0);
}

}  // namespace
