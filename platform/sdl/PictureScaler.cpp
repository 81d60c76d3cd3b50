// Desktop and browser: the code of PictureScaler.h.
#include "platform/sdl/PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nt {

namespace {

// The four channels of a pixel, red, green, blue, alpha, as one vector of the compiler's.
using Pixel = float __attribute__((vector_size(16)));
using Channels = std::int32_t __attribute__((vector_size(16)));

// The source pixels one output pixel of an axis reads, and their weights.
struct Taps {
    int first = 0;
    int count = 0;
    int weights = 0;  // index of the first weight in the axis' table
};

struct Axis {
    std::vector<Taps> taps;
    std::vector<float> weights;
};

// A tent filter as wide as the scale when shrinking (an average of what the pixel covers),
// one pixel wide when enlarging (linear interpolation).
Axis AxisFor(int from, int to, int first, int end) {
    Axis axis;
    axis.taps.resize(static_cast<std::size_t>(end - first));
    const double scale = static_cast<double>(from) / to;
    const double radius = std::max(1.0, scale);
    for (int i = first; i < end; ++i) {
        const double center = (i + 0.5) * scale - 0.5;
        int low = std::max(0, static_cast<int>(std::floor(center - radius)) + 1);
        const int high = std::min(from - 1, static_cast<int>(std::ceil(center + radius)) - 1);
        Taps& tap = axis.taps[static_cast<std::size_t>(i - first)];
        tap.weights = static_cast<int>(axis.weights.size());
        double total = 0.0;
        for (int s = low; s <= high; ++s) {
            const double weight = std::max(0.0, 1.0 - std::abs(s - center) / radius);
            axis.weights.push_back(static_cast<float>(weight));
            total += weight;
        }
        if (high < low || total <= 0.0) {
            axis.weights.resize(static_cast<std::size_t>(tap.weights));
            low = std::clamp(static_cast<int>(std::lround(center)), 0, from - 1);
            axis.weights.push_back(1.0f);
            total = 1.0;
        }
        tap.first = low;
        tap.count = static_cast<int>(axis.weights.size()) - tap.weights;
        for (int k = 0; k < tap.count; ++k)
            axis.weights[static_cast<std::size_t>(tap.weights + k)] /= static_cast<float>(total);
    }
    return axis;
}

}  // namespace

void ScalePicture(const RgbaImage& source, int width, int height, Color tint, int quarterTurns,
                  std::uint32_t* out, int pitch, int firstRow, int endRow) {
    if (endRow < 0)
        endRow = height;
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, height);
    if (source.width <= 0 || source.height <= 0 || width <= 0 || firstRow >= endRow)
        return;
    const Axis across = AxisFor(source.width, width, 0, width);
    const Axis down = AxisFor(source.height, height, firstRow, endRow);
    const auto columns = static_cast<std::size_t>(width);

    // Across the source rows this band reads, on alpha-premultiplied values, each once and
    // only while an output row still needs it: a ring of as many rows as the filter spans, so
    // that a band's scratch stays a few rows whatever its height.
    std::size_t span = 1;
    int narrowEnd = 0;  // the source rows before it are done, the last `span` of them kept
    {
        int end = 0;
        int laterFirst = down.taps.back().first;
        std::vector<int> firstFrom(down.taps.size());
        for (std::size_t i = down.taps.size(); i-- > 0;) {
            laterFirst = std::min(laterFirst, down.taps[i].first);
            firstFrom[i] = laterFirst;
        }
        for (std::size_t i = 0; i < down.taps.size(); ++i) {
            end = std::max(end, down.taps[i].first + down.taps[i].count);
            span = std::max(span, static_cast<std::size_t>(end - firstFrom[i]));
        }
        narrowEnd = firstFrom.front();
    }
    // A pixel's four channels are one vector, so that each step of the filters is one
    // operation on all four (the same sums, in the same order, as channel by channel).
    // Clear pixels premultiply to zeros and add nothing to a sum (all values are positive or
    // zero), so only each row's span between its first and last pixel that is not clear is
    // converted and filtered, and a row that is all clear adds nothing going down: the same
    // sums as the whole filter, with the zeros left out. Outside its span `row` holds zeros.
    std::vector<Pixel> row(static_cast<std::size_t>(source.width), Pixel{0.0f, 0.0f, 0.0f, 0.0f});
    int rowLow = 0;
    int rowHigh = 0;  // the span of `row` that may hold values
    std::vector<Pixel> narrow(columns * span);
    std::vector<char> narrowClear(span, 0);
    const auto slot = [&](int y) { return static_cast<std::size_t>(y) % span; };
    const auto narrowRow = [&](int y) { return narrow.data() + columns * slot(y); };
    const auto narrowUpTo = [&](int end) {
        for (; narrowEnd < end; ++narrowEnd) {
            const std::uint8_t* from = source.At(0, narrowEnd);
            int low = 0;
            while (low < source.width && from[low * 4 + 3] == 0)
                ++low;
            int high = source.width;
            while (high > low && from[(high - 1) * 4 + 3] == 0)
                --high;
            // A clear row is never read: going down skips it.
            narrowClear[slot(narrowEnd)] = low == high;
            if (low == high)
                continue;
            std::fill(row.begin() + rowLow, row.begin() + rowHigh, Pixel{0.0f, 0.0f, 0.0f, 0.0f});
            rowLow = low;
            rowHigh = high;
            for (int x = low; x < high; ++x) {
                const std::uint8_t* pixel = from + x * 4;
                const float alpha = pixel[3];
                const float scale = alpha * (1.0f / 255.0f);
                const Pixel straight = {static_cast<float>(pixel[0]), static_cast<float>(pixel[1]),
                                        static_cast<float>(pixel[2]), 1.0f};
                row[static_cast<std::size_t>(x)] = straight * Pixel{scale, scale, scale, alpha};
            }
            Pixel* into = narrowRow(narrowEnd);
            for (const Taps& tap : across.taps) {
                Pixel sum = {0.0f, 0.0f, 0.0f, 0.0f};
                if (tap.first < high && tap.first + tap.count > low) {
                    const Pixel* read = row.data() + tap.first;
                    const float* weight = across.weights.data() + tap.weights;
                    for (int k = 0; k < tap.count; ++k)
                        sum += weight[k] * read[k];
                }
                *into++ = sum;
            }
        }
    };

    // Down the columns, then back to straight alpha, tinted, packed and turned into place.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    const Pixel tinted = {tint.r * 255.0f, tint.g * 255.0f, tint.b * 255.0f,
                          std::clamp(tint.a, 0.0f, 1.0f)};
    const Pixel most = {255.0f, 255.0f, 255.0f, 255.0f};
    const Pixel half = {0.5f, 0.5f, 0.5f, 0.5f};
    std::vector<Pixel> line(columns);
    auto* base = reinterpret_cast<std::uint8_t*>(out);
    for (int y = firstRow; y < endRow; ++y) {
        const Taps& tap = down.taps[static_cast<std::size_t>(y - firstRow)];
        const float* weight = down.weights.data() + tap.weights;
        narrowUpTo(tap.first + tap.count);
        std::fill(line.begin(), line.end(), Pixel{0.0f, 0.0f, 0.0f, 0.0f});
        for (int k = 0; k < tap.count; ++k) {
            if (narrowClear[slot(tap.first + k)])
                continue;
            const Pixel* read = narrowRow(tap.first + k);
            const float w = weight[k];
            for (std::size_t i = 0; i < columns; ++i)
                line[i] += w * read[i];
        }
        // Where pixel (x, y) of the unturned picture lands, counter-clockwise on the screen:
        // the first pixel of the row and the step to the next, in words.
        std::ptrdiff_t at = 0;
        std::ptrdiff_t step = 1;
        const std::ptrdiff_t words = pitch / 4;
        switch (turns) {
            case 1:
                at = static_cast<std::ptrdiff_t>(width - 1) * words + y;
                step = -words;
                break;
            case 2:
                at = static_cast<std::ptrdiff_t>(height - 1 - y) * words + width - 1;
                step = -1;
                break;
            case 3:
                at = height - 1 - y;
                step = words;
                break;
            default:
                at = static_cast<std::ptrdiff_t>(y) * words;
                break;
        }
        auto* target = reinterpret_cast<std::uint32_t*>(base) + at;
        for (const Pixel& p : line) {
            const float alpha = p[3];
            if (alpha < 0.5f) {
                *target = 0;
                target += step;
                continue;
            }
            const float inverse = 1.0f / alpha;
            Pixel value = p * Pixel{inverse, inverse, inverse, 1.0f} * tinted;
            value = (value < most ? value : most) + half;
            const Channels channel = __builtin_convertvector(value, Channels);
            *target = static_cast<std::uint32_t>(channel[3]) << 24 |
                      static_cast<std::uint32_t>(channel[0]) << 16 |
                      static_cast<std::uint32_t>(channel[1]) << 8 |
                      static_cast<std::uint32_t>(channel[2]);
            target += step;
        }
    }
}

}  // namespace nt
