// The image's view: paints the canvas's command list into a backing image,
// only the commands added since the last paint, from scratch when the canvas
// was erased or the size changed.
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "Canvas.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

QColor ColorOf(TColor color) { return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); }

void Paint(QPainter& painter, const DrawCommand& command) {
    const QRect box(QPoint(command.from.x, command.from.y), QPoint(command.to.x - 1, command.to.y - 1));
    const QPen pen(ColorOf(command.penColor), command.penWidth);
    switch (command.kind) {
    case DrawCommand::Kind::Line:
        painter.setPen(pen);
        painter.drawLine(command.from.x, command.from.y, command.to.x, command.to.y);
        break;
    case DrawCommand::Kind::Rectangle:
        painter.setPen(pen);
        painter.setBrush(ColorOf(command.brushColor));
        painter.drawRect(box);
        break;
    case DrawCommand::Kind::Ellipse:
        painter.setPen(pen);
        painter.setBrush(ColorOf(command.brushColor));
        painter.drawEllipse(box);
        break;
    case DrawCommand::Kind::FillRect:
        painter.fillRect(box, ColorOf(command.brushColor));
        break;
    case DrawCommand::Kind::Text:
        painter.setPen(ColorOf(command.penColor));
        painter.drawText(QRect(command.from.x, command.from.y, 4000, 200), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(command.text));
        break;
    }
}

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
        if (!alive_.expired()) CatchUp();
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(0, 0, backing_);
    }

    // The window gave the image another size: the canvas has it from now on.
    void resizeEvent(QResizeEvent* event) override {
        if (!alive_.expired()) image_.SetSize(event->size().width(), event->size().height());
        QWidget::resizeEvent(event);
    }

private:
    void CatchUp() {
        const TCanvas& canvas = image_.Canvas();
        const QSize size(image_.Width(), image_.Height());
        if (backing_.size() != size || generation_ != canvas.Generation() || painted_ > canvas.Commands().size()) {
            backing_ = QImage(size, QImage::Format_RGB32);
            backing_.fill(Qt::white);
            generation_ = canvas.Generation();
            painted_ = 0;
        }
        if (painted_ == canvas.Commands().size() || backing_.isNull()) return;
        QPainter painter(&backing_);
        for (; painted_ < canvas.Commands().size(); ++painted_) Paint(painter, canvas.Commands()[painted_]);
    }

    TImage& image_;
    std::weak_ptr<const int> alive_;
    QImage backing_;
    unsigned generation_ = 0;
    size_t painted_ = 0;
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
