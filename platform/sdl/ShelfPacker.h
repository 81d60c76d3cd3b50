// Desktop and browser: places rectangles on a page in rows ("shelves"), left to right, a new shelf
// below when a row is full. Nothing is ever freed one by one: a page is emptied whole.

#pragma once

#include <optional>

namespace nt {

struct PackedSpot {
    int x = 0;
    int y = 0;
};

class ShelfPacker {
  public:
    ShelfPacker(int width, int height) : _width(width), _height(height) {}

    // Where a `width` x `height` rectangle goes; none when the page has no room left for it.
    std::optional<PackedSpot> Place(int width, int height) {
        if (width <= 0 || height <= 0 || width > _width || height > _height)
            return std::nullopt;
        if (_x + width > _width) {
            _y += _shelfHeight;
            _x = 0;
            _shelfHeight = 0;
        }
        if (_y + height > _height)
            return std::nullopt;
        const PackedSpot spot{_x, _y};
        _x += width;
        if (height > _shelfHeight)
            _shelfHeight = height;
        return spot;
    }

  private:
    int _width;
    int _height;
    int _x = 0;
    int _y = 0;
    int _shelfHeight = 0;
};

}  // namespace nt
