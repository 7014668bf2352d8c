// The image's view: shows the canvas's pixels as they are and writes its
// texts over them. It draws nothing of its own; a repaint is asked for once
// per batch of drawing, not per line, and covers only the area the drawing
// changed: a live trace adds a few pixels at a time to a picture that fills
// the window.
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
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
    // Only the area asked for: the painter is clipped to it anyway, and
    // what lies outside is on the screen already.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect area = event->rect();
        if (alive_.expired()) {
            painter.fillRect(area, Qt::white);
            return;
        }
        TCanvas& canvas = image_.Canvas();
        canvas.MarkShown();
        const QRect pictured = area & QRect(0, 0, canvas.Width(), canvas.Height());
        if (pictured != area) painter.fillRect(area, Qt::white);
        if (!pictured.isEmpty()) painter.drawImage(pictured.topLeft(), Picture(canvas, pictured));
        for (const CanvasText& text : canvas.Texts()) {
            const QPoint origin(static_cast<int>(text.origin.x), static_cast<int>(text.origin.y));
            const QString shown = QString::fromStdString(text.text);
            if (!GlyphArea(shown).translated(origin).intersects(area)) continue;
            painter.setPen(ColorOf(text.color));
            painter.drawText(QRect(origin, QSize(kCanvasTextBoxWidth, kCanvasTextBoxHeight)), kTextFlags, shown);
        }
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) glyphAreas_.clear();
        QWidget::changeEvent(event);
    }

    // The window gave the image another size: the canvas has it from now on.
    void resizeEvent(QResizeEvent* event) override {
        if (!alive_.expired()) image_.SetSize(event->size().width(), event->size().height());
        QWidget::resizeEvent(event);
    }

private:
    static constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;

    // Where a text's glyphs fall, from its origin, in this widget's font: a
    // repaint that does not reach them leaves the text out, since laying it
    // out costs more than the few pixels of a traced line. Kept per text.
    QRect GlyphArea(const QString& text) {
        auto found = glyphAreas_.constFind(text);
        if (found != glyphAreas_.constEnd()) return *found;
        const QRect box(0, 0, kCanvasTextBoxWidth, kCanvasTextBoxHeight);
        // A margin for glyphs that overhang their advance; drawText clips to its box.
        const QRect glyphs = fontMetrics().boundingRect(box, kTextFlags, text).adjusted(-2, -2, 2, 2) & box;
        if (glyphAreas_.size() > kMostGlyphAreasKept) glyphAreas_.clear();
        glyphAreas_.insert(text, glyphs);
        return glyphs;
    }

    static constexpr qsizetype kMostGlyphAreasKept = 64;

    // The canvas's pixels inside `part` (which lies inside the canvas).
    static QImage Picture(const TCanvas& canvas, const QRect& part) {
        QImage picture(part.width(), part.height(), QImage::Format_RGB32);
        for (int row = 0; row < part.height(); ++row) {
            const TColor* pixel = canvas.Pixels().data() +
                                  static_cast<std::size_t>(part.top() + row) * static_cast<std::size_t>(canvas.Width()) +
                                  static_cast<std::size_t>(part.left());
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
            for (int column = 0; column < part.width(); ++column) line[column] = 0xFF000000u | *pixel++;
        }
        return picture;
    }

    TImage& image_;
    std::weak_ptr<const int> alive_;
    QHash<QString, QRect> glyphAreas_;
};

}  // namespace

QWidget* View(TImage& image) {
    if (QWidget* existing = views::Find(image)) return existing;
    auto* canvasWidget = new CanvasWidget(image);
    // Drawing asks for a repaint of the area it changed, painted when the
    // event loop next draws; it changes neither the size nor the layout.
    image.SetPixelsObserver([guarded = QPointer<QWidget>(canvasWidget)](const PixelArea& area) {
        if (!guarded) return;
        const PixelArea inside = area.Clipped(guarded->width(), guarded->height());
        if (inside.Empty()) return;
        guarded->update(QRect(static_cast<int>(inside.left), static_cast<int>(inside.top),
                              static_cast<int>(inside.right - inside.left), static_cast<int>(inside.bottom - inside.top)));
    });
    return views::Bind<TImage, QWidget>(image, canvasWidget, [](TImage& control, QWidget& widget) {
        views::ApplyCommon(control, widget);
        widget.updateGeometry();
        widget.update();  // painted when the event loop next draws
    });
}
