#include "Canvas.h"

#include <algorithm>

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
    bool painted = false;
    for (Wide i = first; i < last; ++i) {
        const Wide minor = minorStart + minorSign * ((2 * i * m + n) / (2 * n));
        if (minor < 0 || minor >= minorLimit) continue;
        const Wide major = majorStart + majorSign * i;
        if (xMajor) {
            Plot(static_cast<int64_t>(major), static_cast<int64_t>(minor));
        } else {
            Plot(static_cast<int64_t>(minor), static_cast<int64_t>(major));
        }
        painted = true;
    }
    if (painted) Changed();
}

void TCanvas::FillRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    std::erase_if(texts_, [&](const CanvasText& t) {
        return t.origin.x >= left && t.origin.x < right && t.origin.y >= top && t.origin.y < bottom;
    });
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, width_);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, height_);
    for (int64_t row = y0; x0 < x1 && row < y1; ++row) {
        auto begin = pixels_.begin() + row * width_;
        std::fill(begin + x0, begin + x1, brushColor_);
    }
    Changed();
}

void TCanvas::TextOut(int64_t x, int64_t y, const std::string& text) {
    texts_.push_back({{x, y}, penColor_, text});
    Changed();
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

void TCanvas::Changed() {
    if (!shown_) return;
    shown_ = false;
    changed_();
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
