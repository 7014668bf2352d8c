#pragma once
// A drawing surface that records what is drawn as a list of commands, free
// of pixels: the view paints them, tests read them. Filling the whole surface
// drops the commands it covers, so a view that is erased now and then keeps a
// short list.
#include <cstdint>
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
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct DrawCommand {
    enum class Kind { Line, Rectangle, Ellipse, FillRect, Text };
    Kind kind;
    TPoint from;         // line start, or top-left corner, or text origin
    TPoint to;           // line end, or bottom-right corner (exclusive)
    TColor penColor;
    int penWidth;
    TColor brushColor;
    std::string text;    // Text only
};

class TCanvas {
public:
    explicit TCanvas(std::function<void()> changed) : changed_(std::move(changed)) {}

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }
    TPoint PenPos() const { return penPos_; }

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // A line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int x, int y);
    // Outlined with the pen, filled with the brush; right and bottom exclusive.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void FillRect(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const std::string& text);

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    // Grows on every drop of commands, so a view knows to paint from scratch.
    unsigned Generation() const { return generation_; }

    // The surface's size, set by its image.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    // A command drawn with the current pen and brush.
    void Record(DrawCommand::Kind kind, TPoint from, TPoint to, std::string text = {});

    std::function<void()> changed_;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TColor brushColor_ = clWhite;
    TPoint penPos_;
    int width_ = 0;
    int height_ = 0;
    std::vector<DrawCommand> commands_;
    unsigned generation_ = 0;
};

// An image: a canvas of a given size. The view writes its size back when the
// window gives it more or less room.
class TImage : public TControl {
public:
    explicit TImage(TControl* parent = nullptr, std::string name = {})
        : TControl(parent, std::move(name)), canvas_([this] { NotifyView(); }) {
        canvas_.SetSize(width_, height_);
    }

    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);

private:
    TCanvas canvas_;
    int width_ = 100;
    int height_ = 100;
};
