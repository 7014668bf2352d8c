/*
 * Collects every pixel of an image that is not white and reduces that set to the smallest
 * inclusive rectangle around it. Tests can then compare drawings by their extent and pixel count,
 * and Painted asks the same question of a single pixel.
 */
#pragma once
// The pixels of an image that differ from white, and their bounding box.
#include <set>
#include <utility>

#include "Canvas.h"

using PixelSet = std::set<std::pair<int64_t, int64_t>>;

inline PixelSet PaintedPixels(const TImage& image) {
    PixelSet painted;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Canvas().Pixel(x, y) != clWhite) painted.insert({x, y});
    return painted;
}

struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    friend bool operator==(const Box&, const Box&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

inline Box BoundingBox(const PixelSet& pixels) {
    // On an empty set the box keeps these starting values, with left above right, so it never
    // equals the box of a real drawing.
    Box box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const auto& [x, y] : pixels) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

inline bool Painted(const TImage& image, int64_t x, int64_t y) { return image.Canvas().Pixel(x, y) != clWhite; }
