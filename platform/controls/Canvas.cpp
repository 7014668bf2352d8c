#include "Canvas.h"

#include <algorithm>
#include <limits>

namespace {

// Pen positions may lie anywhere in 64 bits; their differences and the
// products below need more.
using Wide = __int128;

Wide Abs(Wide v) { return v < 0 ? -v : v; }

// The range of steps i (0 <= i < n) whose coordinate start + sign * i lies in
// [0, limit): [first, last).
void StepsInside(Wide start, int sign, Wide limit, Wide n, Wide& first, Wide& last) {
    Wide lo = sign > 0 ? -start : start - limit + 1;
    Wide hi = sign > 0 ? limit - start : start + 1;
    first = std::max<Wide>(lo, 0);
    last = std::min<Wide>(hi, n);
}

}  // namespace

PixelArea PixelArea::United(const PixelArea& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PixelArea PixelArea::Clipped(int64_t width, int64_t height) const {
    return {std::max<int64_t>(left, 0), std::max<int64_t>(top, 0), std::min(right, width), std::min(bottom, height)};
}

// Step i of n along the longer axis moves the shorter one by
// floor((2 i m + n) / 2n) of its m: the nearest pixel to the true line, a
// half rounded up. Step n, the end point, is not painted.
void TCanvas::LineTo(int64_t x, int64_t y) {
    const Wide dx = Wide(x) - penPos_.x;
    const Wide dy = Wide(y) - penPos_.y;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const Wide n = xMajor ? Abs(dx) : Abs(dy);
    const Wide m = xMajor ? Abs(dy) : Abs(dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const Wide majorStart = xMajor ? penPos_.x : penPos_.y;
    const Wide minorStart = xMajor ? penPos_.y : penPos_.x;
    const Wide majorLimit = xMajor ? width_ : height_;
    const Wide minorLimit = xMajor ? height_ : width_;
    penPos_ = {x, y};
    if (n == 0) return;
    Wide first = 0, last = 0;
    StepsInside(majorStart, majorSign, majorLimit, n, first, last);
    // Both coordinates only ever move one way along the line: its first and
    // last painted pixels span the area it changed.
    bool painted = false;
    TPoint firstPixel, lastPixel;
    for (Wide i = first; i < last; ++i) {
        const Wide minor = minorStart + minorSign * ((2 * i * m + n) / (2 * n));
        if (minor < 0 || minor >= minorLimit) continue;
        const Wide major = majorStart + majorSign * i;
        lastPixel = xMajor ? TPoint{static_cast<int64_t>(major), static_cast<int64_t>(minor)}
                           : TPoint{static_cast<int64_t>(minor), static_cast<int64_t>(major)};
        Plot(lastPixel.x, lastPixel.y);
        if (!painted) firstPixel = lastPixel;
        painted = true;
    }
    if (painted) {
        Changed({std::min(firstPixel.x, lastPixel.x), std::min(firstPixel.y, lastPixel.y),
                 std::max(firstPixel.x, lastPixel.x) + 1, std::max(firstPixel.y, lastPixel.y) + 1});
    }
}

void TCanvas::FillRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    PixelArea changed{left, top, right, bottom};
    std::erase_if(texts_, [&](const CanvasText& t) {
        const bool covered = t.origin.x >= left && t.origin.x < right && t.origin.y >= top && t.origin.y < bottom;
        if (covered) changed = changed.United(TextBox(t));  // its glyphs may reach beyond the fill
        return covered;
    });
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, width_);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, height_);
    for (int64_t row = y0; x0 < x1 && row < y1; ++row) {
        auto begin = pixels_.begin() + row * width_;
        std::fill(begin + x0, begin + x1, brushColor_);
    }
    Changed(changed);
}

void TCanvas::TextOut(int64_t x, int64_t y, const std::string& text) {
    texts_.push_back({{x, y}, penColor_, text});
    Changed(TextBox(texts_.back()));
}

PixelArea TCanvas::TextBox(const CanvasText& text) {
    // A text may stand anywhere in 64 bits: its box ends at the largest value.
    const auto end = [](int64_t from, int64_t size) {
        return from > std::numeric_limits<int64_t>::max() - size ? std::numeric_limits<int64_t>::max() : from + size;
    };
    return {text.origin.x, text.origin.y, end(text.origin.x, kCanvasTextBoxWidth),
            end(text.origin.y, kCanvasTextBoxHeight)};
}

TColor TCanvas::Pixel(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clWhite;
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

void TCanvas::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    std::vector<TColor> resized(static_cast<size_t>(width) * static_cast<size_t>(height), clWhite);
    const int keepWidth = std::min(width, width_);
    for (int row = 0; row < std::min(height, height_); ++row) {
        std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(row) * width_, keepWidth,
                    resized.begin() + static_cast<ptrdiff_t>(row) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void TCanvas::Changed(const PixelArea& area) {
    const PixelArea inside = area.Clipped(width_, height_);
    if (unshown_.Contains(inside)) return;
    unshown_ = unshown_.United(inside);
    changed_(unshown_);
}

void TImage::SetSize(int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    canvas_.SetSize(width, height);
    NotifyView();
}
