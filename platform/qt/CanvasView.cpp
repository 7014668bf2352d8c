// The image's view: shows the canvas's pixels as they are and writes its
// texts over them. It draws nothing of its own; a repaint is asked for once
// per batch of drawing, not per line.
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "Canvas.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

QColor ColorOf(TColor color) { return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); }

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(TImage& image) : image_(image), alive_(image.LifeToken()) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize sizeHint() const override {
        if (alive_.expired()) return QWidget::sizeHint();
        return {image_.Width(), image_.Height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (alive_.expired()) return;
        TCanvas& canvas = image_.Canvas();
        canvas.MarkShown();
        painter.drawImage(0, 0, Picture(canvas));
        for (const CanvasText& text : canvas.Texts()) {
            painter.setPen(ColorOf(text.color));
            painter.drawText(QRect(static_cast<int>(text.origin.x), static_cast<int>(text.origin.y), 4000, 200),
                             Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text.text));
        }
    }

    // The window gave the image another size: the canvas has it from now on.
    void resizeEvent(QResizeEvent* event) override {
        if (!alive_.expired()) image_.SetSize(event->size().width(), event->size().height());
        QWidget::resizeEvent(event);
    }

private:
    static QImage Picture(const TCanvas& canvas) {
        QImage picture(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
        const TColor* pixel = canvas.Pixels().data();
        for (int row = 0; row < canvas.Height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
            for (int column = 0; column < canvas.Width(); ++column) line[column] = 0xFF000000u | *pixel++;
        }
        return picture;
    }

    TImage& image_;
    std::weak_ptr<const int> alive_;
};

}  // namespace

QWidget* View(TImage& image) {
    if (QWidget* existing = views::Find(image)) return existing;
    return views::Bind<TImage, QWidget>(image, new CanvasWidget(image), [](TImage& control, QWidget& widget) {
        views::ApplyCommon(control, widget);
        widget.updateGeometry();
        widget.update();  // painted when the event loop next draws
    });
}
