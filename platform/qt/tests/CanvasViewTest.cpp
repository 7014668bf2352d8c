#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "Controls.h"
#include "QtTestSupport.h"
#include "Views.h"

namespace {

// What the window shows on the screen of the view's place: its last paints,
// not a fresh rendering (QWidget::grab would paint the whole view anew).
QImage OnScreen(QWidget& view) {
    QWidget* window = view.window();
    const QPoint at = view.mapTo(window, QPoint(0, 0));
    const QImage shot = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
    if (!shot.rect().contains(QRect(at, view.size()))) {  // not painted yet: no colour matches
        QImage nothing(view.size(), QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return shot.copy(QRect(at, view.size()));
}

// A 120 x 80 picture in a window on the screen.
class CanvasView : public ::testing::Test {
protected:
    CanvasView() {
        image.SetSize(120, 80);
        view->setFixedSize(120, 80);
        (new QVBoxLayout(View(form)))->addWidget(view);
        form.Show();
    }
    ~CanvasView() override { form.Hide(); }
    TForm form{"VGraphicsXYZ", "Graphics XYZ"};
    TImage image{&form, "XY"};
    QWidget* view = View(image);
};

TEST_F(CanvasView, ShowsThePixelsAndTextsOfTheCanvasAndFollowsAnErase) {

    TCanvas& canvas = image.Canvas();
    canvas.SetPenColor(clBlack);
    canvas.MoveTo(10, 40);
    canvas.LineTo(110, 40);
    QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(110, 40), QColor(Qt::white));  // the end point
    EXPECT_EQ(shot.pixelColor(60, 20), QColor(Qt::white));

    canvas.SetPenColor(clRed);
    canvas.LineTo(110, 10);  // drawn on top of what is there
    canvas.TextOut(1, 1, "XY Plane");
    shot = view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(110, 25), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(Qt::black));
    int textPixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) textPixels += shot.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(textPixels, 10);

    canvas.SetBrushColor(clWhite);
    canvas.FillRect(0, 0, image.Width(), image.Height());
    shot = view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(Qt::white));
    textPixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) textPixels += shot.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(textPixels, 0);
}

// A live trace adds a short line at a time: the view repaints the area each
// one changed, and what it painted before stays on the screen.
TEST_F(CanvasView, RepaintsTheAreaADrawingChangedAndKeepsTheRestOnTheScreen) {
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(clWhite);
    canvas.FillRect(0, 0, 120, 80);
    canvas.SetPenColor(clBlack);
    canvas.TextOut(1, 1, "XY Plane");
    canvas.MoveTo(10, 60);
    canvas.LineTo(50, 60);
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(*view).pixelColor(30, 60) == QColor(Qt::black); }));

    canvas.SetPenColor(clRed);
    canvas.MoveTo(70, 20);
    canvas.LineTo(110, 40);  // a slope: its area holds white pixels too
    ASSERT_TRUE(WaitUntil([&] { return OnScreen(*view).pixelColor(109, 40) == QColor(Qt::red); }));
    const QImage shot = OnScreen(*view);
    EXPECT_EQ(shot.pixelColor(70, 20), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(90, 30), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(108, 22), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(72, 38), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(110, 40), QColor(Qt::white));  // the end point
    EXPECT_EQ(shot.pixelColor(30, 60), QColor(Qt::black));
    int textPixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) textPixels += shot.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(textPixels, 10);

    canvas.FillRect(0, 0, 40, 40);  // takes the text away, glyphs beyond the fill too
    ASSERT_TRUE(WaitUntil([&] {
        const QImage now = OnScreen(*view);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (now.pixelColor(x, y) != QColor(Qt::white)) return false;
        return true;
    }));
    EXPECT_EQ(OnScreen(*view).pixelColor(90, 30), QColor(Qt::red));
}

}  // namespace
