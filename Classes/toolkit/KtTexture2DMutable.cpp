/*
 * Edits a texture's pixels in main memory and sends them to the graphics card on request. Reads
 * and writes meet in addressOf(), the one place that checks bounds and turns a position into a
 * byte address. From there bytesPerPixel picks the layout: whole colours, packed 16-bit values or
 * alpha bytes. It is derived from storedPixelFormat, and 0 switches editing off. fill() and copy()
 * are loops over setPixelAt(), so they follow the same limits, and nothing they write shows until
 * apply() uploads the buffer.
 */
#include "KtTexture2DMutable.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace seaglow {
namespace {

// Widens each bit field by a fixed factor. Four bits reach the full range (15 * 17 = 255), but
// five bits stop at 31 * 8 = 248 and six at 63 * 4 = 252, so white in RGB565 reads back as 248,
// 252, 248.
Colour unpack(std::uint16_t bits, PixelFormat format) {
    const auto field = [bits](int shift, int width, int factor) {
        return static_cast<std::uint8_t>((bits >> shift & ((1 << width) - 1)) * factor);
    };
    if (format == PixelFormat::RGBA4444) return {field(12, 4, 17), field(8, 4, 17), field(4, 4, 17), field(0, 4, 17)};
    if (format == PixelFormat::RGB5A1) return {field(11, 5, 8), field(6, 5, 8), field(1, 5, 8), field(0, 1, 255)};
    return {field(11, 5, 8), field(5, 6, 4), field(0, 5, 8)};
}

// Drops the low bits without rounding: a red of 203 is stored as 25 in five bits and reads back as
// 200. Values that came from unpack() return to the same bits, so copying between textures of one
// format loses nothing more. In RGB5A1 an alpha other than 0 counts as opaque.
std::uint16_t pack(Colour colour, PixelFormat format) {
    const auto [r, g, b, a] = colour;
    if (format == PixelFormat::RGBA4444) return (r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | a >> 4;
    if (format == PixelFormat::RGB5A1) return (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | (a != 0 ? 1 : 0);
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
}

// Goes row by row and includes a last, partly covered column or row: a width of 2.5 visits x = 0,
// 1 and 2, just the ones that addressOf() accepts. An empty size visits nothing.
template <class Visit>
void forEachPosition(Size size, Visit visit) {
    for (int y = 0; static_cast<float>(y) < size.height; ++y) {
        for (int x = 0; static_cast<float>(x) < size.width; ++x) visit(Vec2{x, y});
    }
}

}  // namespace

bool KtTexture2DMutable::initWithData(Buffer&& buffer, PixelFormat format, unsigned width, unsigned height,
                                      Size contentSize) {
    // The base class only gets the raw pointer. The buffer is moved further down, so after a
    // failure here the caller still owns it.
    if (!Texture::initWithData(buffer.get(), format, static_cast<int>(width), static_cast<int>(height), contentSize)) {
        return false;
    }
    texData = std::move(buffer);
    // It bounds every access, so it must not be more than the buffer holds.
    storedContentSize = {std::min(contentSize.width, static_cast<float>(width)),
                         std::min(contentSize.height, static_cast<float>(height))};
    storedPixelFormat = format;
    // Must follow the assignment of storedPixelFormat, from which it works out bytesPerPixel.
    Reset_PixelFormat();
    return true;
}

std::shared_ptr<KtTexture2DMutable> KtTexture2DMutable::createClear(Size size) {
    // Fractions are cut off, so 10.7 by 5 gives 10 by 5 pixels, and the content size is set to
    // match.
    const auto width = static_cast<int>(size.width);
    const auto height = static_cast<int>(size.height);
    auto texture = std::make_shared<KtTexture2DMutable>();
    texture->storedContentSize = {static_cast<float>(width), static_cast<float>(height)};
    texture->setLayout(PixelFormat::RGBA8888, width, height, texture->storedContentSize);
    // calloc's zero bytes are the clear pixels. If it fails, texData stays null, and reading,
    // writing and apply() all cope with that.
    texture->texData.reset(std::calloc(static_cast<size_t>(width) * height, sizeof(Colour)));
    texture->Reset_PixelFormat();
    return texture;
}

void KtTexture2DMutable::Reset_PixelFormat() {
    switch (storedPixelFormat) {
        case PixelFormat::RGBA8888: bytesPerPixel = 4; break;
        case PixelFormat::RGB565:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1: bytesPerPixel = 2; break;
        case PixelFormat::A8: bytesPerPixel = 1; break;
        case PixelFormat::RGB888: bytesPerPixel = 0; break;
    }
}

std::byte* KtTexture2DMutable::addressOf(Vec2 position) const {
    // Put this way round, a position that is not a number is outside too.
    const bool inside = position.x >= 0 && position.y >= 0 && position.x < storedContentSize.width &&
                        position.y < storedContentSize.height;
    if (!inside || !texData || bytesPerPixel == 0) return nullptr;
    // A row in the buffer is as long as the texture is wide, which can be more than the content.
    // At 64 pixels wide, position (3, 2) is element 2 * 64 + 3 = 131, or byte 262 in a 16-bit
    // format.
    const size_t element = static_cast<size_t>(position.y) * pixelsWide() + static_cast<size_t>(position.x);
    return static_cast<std::byte*>(texData.get()) + element * bytesPerPixel;
}

Colour KtTexture2DMutable::pixelAt(Vec2 position) const {
    const std::byte* pixel = addressOf(position);
    if (!pixel) return Transparent;
    if (bytesPerPixel == 4) return *reinterpret_cast<const Colour*>(pixel);
    if (bytesPerPixel == 2) return unpack(*reinterpret_cast<const std::uint16_t*>(pixel), storedPixelFormat);
    // A8 stores no colour, so its pixels read as white with the stored alpha.
    return {255, 255, 255, std::to_integer<std::uint8_t>(*pixel)};
}

bool KtTexture2DMutable::setPixelAt(Vec2 position, Colour colour) {
    std::byte* pixel = addressOf(position);
    if (!pixel) {
        if (bytesPerPixel == 0) dirty = false;  // a format that can't be edited has nothing waiting
        return false;
    }
    if (bytesPerPixel == 4) {
        *reinterpret_cast<Colour*>(pixel) = colour;
    } else if (bytesPerPixel == 2) {
        *reinterpret_cast<std::uint16_t*>(pixel) = pack(colour, storedPixelFormat);
    } else {
        *pixel = std::byte{colour.a};
    }
    dirty = true;
    return true;
}

void KtTexture2DMutable::apply() {
    if (!texData) return;
    if (bytesPerPixel == 0) {
        logError("NSInternalInconsistencyException");
    } else {
        upload(texData.get());
    }
    dirty = false;
}

// Covers the content size only; padding to its right and below keeps its old bytes.
void KtTexture2DMutable::fill(Colour colour) {
    forEachPosition(storedContentSize, [&](Vec2 position) { setPixelAt(position, colour); });
}

// Loops over this texture's size, not the source's, and replaces without blending. Positions
// beyond the source read as clear and are written as such: with a source 4 wide, a target 20 wide
// and an offset of 10, columns 10 to 13 get the picture, 14 to 19 are cleared and 0 to 9 stay.
void KtTexture2DMutable::copy(const KtTexture2DMutable& source, Vec2 offset) {
    forEachPosition(storedContentSize, [&](Vec2 position) { setPixelAt(position + offset, source.pixelAt(position)); });
}

std::shared_ptr<Texture> KtTexture2DMutable::copyMutable(bool editable) const {
    if (!editable) {
        auto plain = std::make_shared<Texture>();
        return plain->initWithData(texData.get(), storedPixelFormat, pixelsWide(), pixelsHigh(), size()) ? plain
                                                                                                         : nullptr;
    }
    auto twin = std::make_shared<KtTexture2DMutable>();
    // The twin needs its own buffer, or both would free the same one. With 0 bytes per pixel the
    // length is 0 and keepData() returns null.
    Buffer pixels = keepData(texData.get(), static_cast<size_t>(bytesPerPixel) * pixelsWide() * pixelsHigh());
    return twin->initWithData(std::move(pixels), storedPixelFormat, pixelsWide(), pixelsHigh(), size()) ? twin
                                                                                                        : nullptr;
}

void KtTexture2DMutable::restore() { logError("Exception:  KtMutableTexture.restore was disabled by the user."); }

// Swaps the copy in memory only. The card keeps the old picture until apply().
KtTexture2DMutable::Buffer KtTexture2DMutable::setTexData(Buffer buffer) {
    return std::exchange(texData, std::move(buffer));
}

// Uses malloc because FreeBuffer releases with free(). Null comes back for null pixels, a length
// of 0 or a failed allocation; the source stays the caller's.
KtTexture2DMutable::Buffer KtTexture2DMutable::keepData(const void* pixels, size_t length) {
    Buffer buffer(pixels && length > 0 ? std::malloc(length) : nullptr);
    if (buffer) std::memcpy(buffer.get(), pixels, length);
    return buffer;
}

}  // namespace seaglow
