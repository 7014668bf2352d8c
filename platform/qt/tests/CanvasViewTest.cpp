#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include "Controls.h"
#include "Views.h"

namespace {

TEST(CanvasView, ShowsThePixelsAndTextsOfTheCanvasAndFollowsAnErase) {
    TForm form("VGraphicsXYZ", "Graphics XYZ");
    TImage image(&form, "XY");
    image.SetSize(120, 80);
    QWidget* view = View(image);
    view->setFixedSize(120, 80);
    (new QVBoxLayout(View(form)))->addWidget(view);
    form.Show();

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
    form.Hide();
}

}  // namespace
