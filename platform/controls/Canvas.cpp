#include "Canvas.h"

void TCanvas::LineTo(int x, int y) {
    Record(DrawCommand::Kind::Line, penPos_, {x, y});
    penPos_ = {x, y};
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Record(DrawCommand::Kind::Rectangle, {left, top}, {right, bottom});
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Record(DrawCommand::Kind::Ellipse, {left, top}, {right, bottom});
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    const bool coversAll = left <= 0 && top <= 0 && right >= width_ && bottom >= height_;
    if (coversAll && !commands_.empty()) {
        commands_.clear();
        ++generation_;
    }
    Record(DrawCommand::Kind::FillRect, {left, top}, {right, bottom});
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Record(DrawCommand::Kind::Text, {x, y}, {x, y}, text);
}

void TCanvas::Record(DrawCommand::Kind kind, TPoint from, TPoint to, std::string text) {
    commands_.push_back({kind, from, to, penColor_, penWidth_, brushColor_, std::move(text)});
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
