#pragma once
// A drawing surface of pixels with a pen, as the forms library's image canvas
// drew: a one-pixel pen without antialiasing, a line from the pen position to
// a point paints every pixel of its way except the end point, which becomes
// the new pen position. Coordinates may lie far outside the surface: lines
// are clipped and cost no more than the pixels they cross inside it.
// Texts are kept beside the pixels, each at its origin; the view writes them
// over the picture in its own font, and a fill that covers an origin takes
// the text away.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Control.h"

// 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clGray = 0x808080;

struct TPoint {
    int64_t x = 0;
    int64_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle of pixels; right and bottom exclusive.
struct PixelArea {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(const PixelArea& other) const {
        return other.Empty() ||
               (left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom);
    }
    // The smallest area that holds both.
    PixelArea United(const PixelArea& other) const;
    PixelArea Clipped(int64_t width, int64_t height) const;
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// The box in which the view writes a text: its glyphs stay inside.
constexpr int64_t kCanvasTextBoxWidth = 4000;
constexpr int64_t kCanvasTextBoxHeight = 200;

struct CanvasText {
    TPoint origin;  // top-left corner
    TColor color;
    std::string text;
};

class TCanvas {
public:
    // `changed` hears of the area changed since the view took the picture
    // (MarkShown), so that the view repaints that area only; it is called
    // when a drawing reaches outside the area it was last given, not at
    // every pixel.
    explicit TCanvas(std::function<void(const PixelArea&)> changed) : changed_(std::move(changed)) {}

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }
    TPoint PenPos() const { return penPos_; }

    void MoveTo(int64_t x, int64_t y) { penPos_ = {x, y}; }
    // A line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int64_t x, int64_t y);
    // Filled with the brush; right and bottom exclusive.
    void FillRect(int64_t left, int64_t top, int64_t right, int64_t bottom);
    void TextOut(int64_t x, int64_t y, const std::string& text);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour of a pixel; white outside the surface.
    TColor Pixel(int64_t x, int64_t y) const;
    // Row after row, Width() pixels each.
    const std::vector<TColor>& Pixels() const { return pixels_; }
    const std::vector<CanvasText>& Texts() const { return texts_; }

    // The surface's size, set by its image: what is drawn stays where it is,
    // new room is white.
    void SetSize(int width, int height);
    // The view has painted the picture as it is now.
    void MarkShown() { unshown_ = {}; }

private:
    void Plot(int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y * width_ + x)] = penColor_;
    }
    void Changed(const PixelArea& area);
    // Where the view writes a text.
    static PixelArea TextBox(const CanvasText& text);

    std::function<void(const PixelArea&)> changed_;
    TColor penColor_ = clBlack;
    TColor brushColor_ = clWhite;
    TPoint penPos_;
    int width_ = 0;
    int height_ = 0;
    std::vector<TColor> pixels_;
    std::vector<CanvasText> texts_;
    PixelArea unshown_;  // changed since the view last took the picture
};

// An image: a canvas as big as the control. The view writes its size back
// when the window gives it more or less room.
class TImage : public TControl {
public:
    explicit TImage(TControl* parent = nullptr, std::string name = {})
        : TControl(parent, std::move(name)), canvas_([this](const PixelArea& area) { PixelsChanged(area); }) {
        canvas_.SetSize(width_, height_);
    }

    // The view's callback for drawing on the canvas: the area to repaint.
    // Without it, drawing notifies the view as every other change does.
    void SetPixelsObserver(std::function<void(const PixelArea&)> observer) { pixelsObserver_ = std::move(observer); }

    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);

private:
    void PixelsChanged(const PixelArea& area) {
        if (pixelsObserver_) {
            pixelsObserver_(area);
        } else {
            NotifyView();
        }
    }

    std::function<void(const PixelArea&)> pixelsObserver_;
    TCanvas canvas_;
    int width_ = 100;
    int height_ = 100;
};
