#pragma once

#include <cstdlib>
#include <memory>

#include "StageNames.h"

namespace seaglow {

/// A texture with a copy of its pixels that can be edited. Edits show after apply(). Row 0 is the buffer's first.
class KtTexture2DMutable : public Texture {
public:
    struct FreeBuffer {
        void operator()(void* buffer) const { std::free(buffer); }
    };
    /// Pixels from the C allocator; keepData() makes them.
    using Buffer = std::unique_ptr<void, FreeBuffer>;

    /// Takes the buffer over, unless it fails.
    bool initWithData(Buffer&& buffer, PixelFormat format, unsigned width, unsigned height, Size contentSize);
    /// A new texture of clear RGBA pixels, which takes no room on the graphics card before its first apply().
    static std::shared_ptr<KtTexture2DMutable> createClear(Size size);

    /// Clear for a position outside the picture, without a buffer, or in a format that can't be edited.
    Colour pixelAt(Vec2 position) const;
    /// Returns false, and writes nothing, in those same cases.
    bool setPixelAt(Vec2 position, Colour colour);
    /// Uploads all pixels.
    void apply();

    void fill(Colour colour);
    /// Draws `source` into this texture, shifted by `offset`.
    void copy(const KtTexture2DMutable& source, Vec2 offset);
    std::shared_ptr<Texture> copy() const { return copyMutable(true); }
    /// A KtTexture2DMutable or a plain texture with the same pixels; null without any.
    std::shared_ptr<Texture> copyMutable(bool editable) const;
    void restore();

    void* getTexData() const { return texData.get(); }
    /// The new buffer must be as big as the old, which is handed back.
    Buffer setTexData(Buffer buffer);
    static Buffer keepData(const void* pixels, size_t length);
    static void releaseData(void* /*pixels*/) {}
    void Reset_Size() {}
    void Reset_PixelFormat();

private:
    /// Null outside the picture.
    std::byte* addressOf(Vec2 position) const;

    Buffer texData;
    Size storedContentSize;
    PixelFormat storedPixelFormat = PixelFormat::RGBA8888;
    unsigned bytesPerPixel = 0;  // 0 for a format that can't be edited
    bool dirty = false;
};

}  // namespace seaglow
