#include "OwnUnderlay.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// What the picture was taken for: the widget's place in its window, its
// size and the sizes of its parents, whose drawing may depend on them.
struct UnderlayKey {
    QPoint inWindow;
    QSize size;
    std::vector<QSize> parentSizes;
    bool operator==(const UnderlayKey&) const = default;
};

UnderlayKey KeyOf(const QWidget& widget) {
    UnderlayKey key{widget.mapTo(widget.window(), QPoint(0, 0)), widget.size(), {}};
    for (const QWidget* p = widget.parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        key.parentSizes.push_back(p->size());
    return key;
}

// The part of a picture under a rectangle of the widget, in its pixels.
QRectF SourceOf(const QRect& area, qreal ratio) {
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
}

class Underlay : public QObject {
public:
    explicit Underlay(QWidget& widget) : QObject(&widget), widget_(widget), alive_(&widget) {
        widget.setAttribute(Qt::WA_OpaquePaintEvent);
        widget.installEventFilter(this);
    }
    // Qt paints the parents under the widget again; not while the widget
    // itself goes (then the pointer is already cleared).
    ~Underlay() override {
        if (alive_) alive_->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
            case QEvent::EnabledChange:
            case QEvent::FontChange:
                Forget();
                return false;
            case QEvent::Paint:
                return Paint(static_cast<QPaintEvent&>(*event));
            default:
                return false;
        }
    }

protected:
    // True when the paint event is done; false leaves the widget to paint
    // its own content over the picture.
    virtual bool Paint(const QPaintEvent& event) {
        TakePictureIfStale();
        QPainter painter(&widget_);
        DrawPicture(painter, event.rect());
        return false;
    }

    virtual void Forget() { taken_ = false; }

    // True when the picture was taken again.
    bool TakePictureIfStale() {
        UnderlayKey key = KeyOf(widget_);
        if (taken_ && key == key_) return false;
        TakePicture();
        key_ = std::move(key);
        taken_ = true;
        return true;
    }

    void DrawPicture(QPainter& painter, const QRect& area) const {
        painter.drawPixmap(QRectF(area), picture_, SourceOf(area, picture_.devicePixelRatio()));
    }

    const QPixmap& Picture() const { return picture_; }

private:
    // Each parent from the window down draws its own part (background and
    // paint event, none of its children) of the widget's rectangle.
    void TakePicture() {
        const qreal ratio = widget_.devicePixelRatioF();
        picture_ = QPixmap(widget_.size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        std::vector<QWidget*> parents;
        for (QWidget* p = widget_.parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            parents.push_back(p);
        {
            QPainter painter(&picture_);
            for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
                QWidget* parent = *it;
                const QRect area(widget_.mapTo(parent, QPoint(0, 0)), widget_.size());
                parent->render(&painter, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
            }
        }
        // Opaque: drawn by copying rows, where a picture with an alpha
        // channel would be blended pixel by pixel.
        QImage opaque = picture_.toImage().convertToFormat(QImage::Format_RGB32);
        opaque.setDevicePixelRatio(ratio);
        picture_ = QPixmap::fromImage(std::move(opaque));
    }

    QWidget& widget_;
    QPointer<QWidget> alive_;
    QPixmap picture_;
    UnderlayKey key_;
    bool taken_ = false;
};

// Characters of the numbers that the cells draw.
bool CellCharacter(QChar c) { return c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u' '; }

class TextCells : public Underlay {
public:
    explicit TextCells(QLabel& label) : Underlay(label), label_(label) {}

    int Drawings() const { return drawings_; }

protected:
    bool Paint(const QPaintEvent& event) override {
        if (!Drawable()) {
            shownValid_ = false;
            return Underlay::Paint(event);
        }
        if (TakePictureIfStale()) ForgetCells();
        Compose(label_.text());
        QPainter painter(&label_);
        const QRect area = event.rect();
        if (area == label_.rect()) {
            painter.drawImage(QPointF(0, 0), shown_);
        } else {
            painter.drawImage(QRectF(area), shown_, SourceOf(area, shown_.devicePixelRatio()));
        }
        return true;
    }

    void Forget() override {
        Underlay::Forget();
        ForgetCells();
    }

private:
    struct Cell {
        int first = 0;   // the first column the character inks, in pixels
        QImage columns;  // the columns it inks, the label's height
        int last() const { return first + columns.width() - 1; }
    };

    // The label's picture with the text's cells over it, each from the
    // right drawn over those to its right. Only the columns of the cells
    // that changed since the last text, and of those they overlap, are put
    // together again: most new positions change a digit or two.
    void Compose(const QString& text) {
        if (!shownValid_) {
            shown_ = Picture().toImage().convertToFormat(QImage::Format_RGB32);
            shown_.setDevicePixelRatio(Picture().devicePixelRatio());
            shownText_.clear();
            shownCells_.clear();
            shownValid_ = true;
        }
        const std::size_t places = std::max(static_cast<std::size_t>(text.size()), shownCells_.size());
        std::vector<const Cell*> wanted(places, nullptr);
        int lo = shown_.width(), hi = -1;
        for (std::size_t fromRight = 0; fromRight < places; ++fromRight) {
            const QChar now = CharacterFromRight(text, fromRight);
            const Cell* was = fromRight < shownCells_.size() ? shownCells_[fromRight] : nullptr;
            if (now == CharacterFromRight(shownText_, fromRight)) {
                wanted[fromRight] = was;
                continue;
            }
            if (now != u' ') {
                const Cell& cell = CellFor(static_cast<int>(fromRight), now);
                if (!cell.columns.isNull()) wanted[fromRight] = &cell;
            }
            for (const Cell* cell : {was, wanted[fromRight]}) {
                if (!cell) continue;
                lo = std::min(lo, cell->first);
                hi = std::max(hi, cell->last());
            }
        }
        shownText_ = text;
        shownCells_ = std::move(wanted);
        if (hi < lo) return;
        const QImage picture = Picture().toImage();
        CopyColumns(picture, 0, lo, hi);
        for (const Cell* cell : shownCells_) {
            if (cell && cell->last() >= lo && cell->first <= hi)
                CopyColumns(cell->columns, cell->first, std::max(lo, cell->first), std::min(hi, cell->last()));
        }
    }

    static QChar CharacterFromRight(const QString& text, std::size_t fromRight) {
        const auto size = static_cast<std::size_t>(text.size());
        return fromRight < size ? text[static_cast<qsizetype>(size - 1 - fromRight)] : QChar(u' ');
    }

    // Columns from..to of the shown image from an image of the same height
    // and format whose first column is the shown image's column `at`.
    void CopyColumns(const QImage& from, int at, int first, int last) {
        const auto bytes = static_cast<std::size_t>(last - first + 1) * sizeof(QRgb);
        const qsizetype toLine = shown_.bytesPerLine(), fromLine = from.bytesPerLine();
        uchar* to = shown_.bits() + first * sizeof(QRgb);
        const uchar* source = from.constBits() + (first - at) * sizeof(QRgb);
        for (int y = shown_.height(); y > 0; --y, to += toLine, source += fromLine) std::memcpy(to, source, bytes);
    }

    // Texts the cells draw as the label would: short numbers, on one line at
    // the right, in a fixed-pitch font, with nothing around the text.
    bool Drawable() const {
        const QString text = label_.text();
        if (text.size() > 40 || label_.wordWrap() || label_.textFormat() == Qt::RichText) return false;
        if (!(label_.alignment() & Qt::AlignRight) || label_.margin() != 0 || label_.indent() > 0) return false;
        if (label_.frameWidth() != 0 || !QFontInfo(label_.font()).fixedPitch()) return false;
        for (const QChar c : text) {
            if (!CellCharacter(c)) return false;
        }
        return true;
    }

    const Cell& CellFor(int fromRight, QChar c) {
        const uint32_t key = KeyOf(fromRight, c);
        auto found = cells_.find(key);
        if (found != cells_.end()) return found->second;
        if (!batched_.contains(c.unicode())) {
            batched_.insert(c.unicode());
            DrawCellsAtEveryPlace(c);
            found = cells_.find(key);
            if (found != cells_.end()) return found->second;
        }
        return cells_.emplace(key, DrawCell(fromRight, c)).first->second;
    }

    static uint32_t KeyOf(int fromRight, QChar c) {
        return (static_cast<uint32_t>(fromRight) << 16) | c.unicode();
    }

    // The character at every place that fits in the label, in two drawings:
    // at every other place, so that the inks of two neighbours never share
    // a column, then at the places in between. Each drawing is what the
    // label draws for the character alone at each of its places, since a
    // fixed-pitch text puts each glyph at its place from the right whatever
    // the others are. The cells of a drawing are kept only when each column
    // of ink lies clearly nearer one place than the next; otherwise each
    // cell is drawn alone when a text first needs it.
    void DrawCellsAtEveryPlace(QChar c) {
        const qreal ratio = Picture().devicePixelRatio();
        const qreal advance = QFontMetricsF(label_.font()).horizontalAdvance(u'0') * ratio;
        if (!(advance > 0)) return;
        const qreal right = label_.width() * ratio;
        const int places = std::min(40, static_cast<int>(right / advance));
        for (int parity = 0; parity < 2 && parity < places; ++parity) {
            QString text(places, u' ');
            for (int fromRight = parity; fromRight < places; fromRight += 2) text[places - 1 - fromRight] = c;
            const QImage drawn = Drawn(text);
            // First and last column of ink of each place of this parity.
            std::vector<std::pair<int, int>> inked(static_cast<std::size_t>(places), {drawn.width(), -1});
            bool clear = true;
            for (const int x : ColumnsThatDiffer(drawn, Picture().toImage())) {
                // Places from the right, in advances, of the column's middle;
                // the place of this parity whose span, half an advance wider
                // on each side, holds it.
                const qreal u = (right - (x + 0.5)) / advance;
                const qreal slot = (u - parity + 0.5) / 2;
                const qreal within = slot - std::floor(slot);
                const int fromRight = parity + 2 * static_cast<int>(std::floor(slot));
                if (within < 0.125 || within > 0.875 || fromRight < 0 || fromRight >= places) {
                    clear = false;
                    break;
                }
                auto& [first, last] = inked[static_cast<std::size_t>(fromRight)];
                first = std::min(first, x);
                last = std::max(last, x);
            }
            if (!clear) continue;
            for (int fromRight = parity; fromRight < places; fromRight += 2) {
                const auto [first, last] = inked[static_cast<std::size_t>(fromRight)];
                cells_.emplace(KeyOf(fromRight, c), CellOfColumns(drawn, first, last));
            }
        }
    }

    // The character alone at its place, drawn by a label like this one over
    // the picture; the cell is the columns where it differs from the picture.
    Cell DrawCell(int fromRight, QChar c) {
        const QImage drawn = Drawn(QString(c) + QString(fromRight, u' '));
        const std::vector<int> columns = ColumnsThatDiffer(drawn, Picture().toImage());
        if (columns.empty()) return {};
        return CellOfColumns(drawn, columns.front(), columns.back());
    }

    // The text drawn by a label like this one over the picture.
    QImage Drawn(const QString& text) {
        QLabel& drawer = Drawer();
        drawer.setText(text);
        QImage drawn = Picture().toImage();
        drawer.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        ++drawings_;
        return drawn;
    }

    // The columns, left to right, where two images of one size differ.
    static std::vector<int> ColumnsThatDiffer(const QImage& drawn, const QImage& before) {
        const int width = drawn.width(), height = drawn.height();
        std::vector<bool> differs(static_cast<std::size_t>(width), false);
        for (int y = 0; y < height; ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (now[x] != was[x]) differs[static_cast<std::size_t>(x)] = true;
            }
        }
        std::vector<int> columns;
        for (int x = 0; x < width; ++x) {
            if (differs[static_cast<std::size_t>(x)]) columns.push_back(x);
        }
        return columns;
    }

    static Cell CellOfColumns(const QImage& drawn, int first, int last) {
        if (last < first) return {};
        return Cell{first, drawn.copy(QRect(first, 0, last - first + 1, drawn.height()))
                               .convertToFormat(QImage::Format_RGB32)};
    }

    // A label like this one, never shown, that draws the cells.
    QLabel& Drawer() {
        if (!drawer_) drawer_ = std::make_unique<QLabel>();
        drawer_->setFont(label_.font());
        drawer_->setPalette(label_.palette());
        drawer_->setAlignment(label_.alignment());
        drawer_->setTextFormat(label_.textFormat());
        drawer_->setLayoutDirection(label_.layoutDirection());
        drawer_->setEnabled(label_.isEnabled());
        drawer_->setForegroundRole(label_.foregroundRole());
        drawer_->resize(label_.size());
        return *drawer_;
    }

    void ForgetCells() {
        cells_.clear();
        batched_.clear();
        shownValid_ = false;
    }

    QLabel& label_;
    std::unique_ptr<QLabel> drawer_;
    std::unordered_map<uint32_t, Cell> cells_;
    std::unordered_set<char16_t> batched_;  // characters drawn at every place
    int drawings_ = 0;
    QImage shown_;  // what the label shows, put together from the cells
    QString shownText_;
    std::vector<const Cell*> shownCells_;  // by place from the right
    bool shownValid_ = false;
};

}  // namespace

QObject* PaintOwnUnderlay(QWidget& widget) { return new Underlay(widget); }

QObject* PaintTextFromCells(QLabel& label) { return new TextCells(label); }

int TextCellDrawings(const QObject& cells) {
    const auto* textCells = dynamic_cast<const TextCells*>(&cells);
    return textCells ? textCells->Drawings() : 0;
}
