/*
 * Reads, checks and writes PNG files, converting between their straight alpha and the
 * premultiplied pixels kept in memory. Loading goes through decodePng(), which brings any pixel
 * format to RGBA and premultiplies; both savePng() overloads go through encodePng(), which
 * reverses that on a copy if alpha is kept. Two checks avoid building a picture: measurePngHead()
 * looks just at a file's two ends, while isWholePng() walks through its parts, with Crc32 for each
 * part's checksum and PixelCheck for the pixel stream that runs across them.
 */
#include "render/Image.h"

#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <string_view>

#include "render/Surface.h"
#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

using namespace std::string_view_literals;

// Adding 127 rounds to the nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100.
Colour premultiplied(Colour colour) {
    const auto times = [&](int channel) { return static_cast<std::uint8_t>((channel * colour.a + 127) / 255); };
    return {times(colour.r), times(colour.g), times(colour.b), colour.a};
}

// The inverse, except for what rounding lost: 100 at alpha 128 gives 25500 / 128 = 199, not 200.
// Alpha 0 is passed through, as it would divide by zero. The limit of 255 is for a channel larger
// than its alpha, which would not fit a byte.
Colour straight(Colour colour) {
    if (colour.a == 0 || colour.a == 255) return colour;
    const auto over = [&](int channel) { return static_cast<std::uint8_t>(std::min(255, channel * 255 / colour.a)); };
    return {over(colour.r), over(colour.g), over(colour.b), colour.a};
}

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n"sv;

/// The checksum of each part of a PNG: the CRC-32 of zip files, four bytes at a step.
class Crc32 {
public:
    constexpr Crc32() {
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            std::uint32_t value = byte;
            for (int bit = 0; bit < 8; ++bit) value = value & 1 ? 0xedb88320U ^ (value >> 1) : value >> 1;
            tables_[0][byte] = value;
        }
        // Table n holds the checksum step of a byte with n zero bytes after it. Each entry builds
        // on the table before and on the first table at any index, so the first must be complete
        // before this loop starts.
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            for (size_t table = 1; table < tables_.size(); ++table) {
                const std::uint32_t before = tables_[table - 1][byte];
                tables_[table][byte] = tables_[0][before & 0xff] ^ (before >> 8);
            }
        }
    }
    std::uint32_t operator()(std::string_view bytes) const {
        std::uint32_t value = 0xffffffffU;
        const auto at = [&](size_t index) { return static_cast<std::uint8_t>(bytes[index]); };
        size_t index = 0;
        for (; index + 4 <= bytes.size(); index += 4) {
            // Puts the four bytes together lowest first, whatever the machine's byte order. The
            // first of them has three more after it, hence the last table for it below. The cast
            // keeps a high fourth byte from being shifted into an int's sign.
            value ^=
                at(index) | at(index + 1) << 8 | at(index + 2) << 16 | static_cast<std::uint32_t>(at(index + 3)) << 24;
            value = tables_[3][value & 0xff] ^ tables_[2][(value >> 8) & 0xff] ^ tables_[1][(value >> 16) & 0xff] ^
                    tables_[0][value >> 24];
        }
        // The zero to three bytes left over: of ten bytes, two steps of four take eight and this
        // loop takes two.
        for (; index < bytes.size(); ++index) value = tables_[0][(value ^ at(index)) & 0xff] ^ (value >> 8);
        return value ^ 0xffffffffU;
    }

private:
    std::array<std::array<std::uint32_t, 256>, 4> tables_{};
};

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// The bytes that a PNG's pixels unpack to, by its header's data: each row of each pass has its filter byte before it.
/// Nothing for a header that no PNG has.
std::optional<std::uint64_t> unpackedSize(std::string_view header) {
    if (header.size() != 13) return std::nullopt;
    const std::uint64_t width = bigEndian(header);
    const std::uint64_t height = bigEndian(header.substr(4));
    const auto depth = static_cast<std::uint8_t>(header[8]);
    const auto colourType = static_cast<std::uint8_t>(header[9]);
    const auto interlace = static_cast<std::uint8_t>(header[12]);
    constexpr std::array<int, 7> ChannelsOfType{1, 0, 3, 1, 2, 0, 4};  // grey, -, RGB, palette, grey+alpha, -, RGBA
    const int channels = colourType < ChannelsOfType.size() ? ChannelsOfType[colourType] : 0;
    if (channels == 0 || width == 0 || height == 0 || interlace > 1 || !std::has_single_bit(depth) || depth > 16) {
        return std::nullopt;
    }
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(channels) * depth;
    // Bits are rounded up to whole bytes in each row: ten pixels of one bit take 1 + (10 + 7) / 8
    // = 3 bytes. A pass without columns has no rows, and so no filter bytes either.
    const auto rows = [&](std::uint64_t columns, std::uint64_t count) {
        return columns == 0 || count == 0 ? 0 : count * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (interlace == 0) return rows(width, height);
    // The seven passes of an interlaced picture: the first column and row of each, and its steps.
    constexpr std::array<std::array<std::uint64_t, 4>, 7> Passes{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t size = 0;
    for (const auto& [column, row, across, down] : Passes) {
        const auto count = [](std::uint64_t length, std::uint64_t start, std::uint64_t step) {
            // Steps that fit from `start` on, rounded up: a width of 3 gives the first pass (3 - 0
            // + 7) / 8 = 1 column and the second, which starts at 4, none.
            return length > start ? (length - start + step - 1) / step : 0;
        };
        size += rows(count(width, column, across), count(height, row, down));
    }
    return size;
}

/// Unpacks a PNG's pixels, a part at a time, only to count them and check them: zlib checks the sum at their end.
class PixelCheck {
public:
    explicit PixelCheck(std::uint64_t expected) : expected_(expected) { isGood_ = inflateInit(&stream_) == Z_OK; }
    ~PixelCheck() { inflateEnd(&stream_); }
    // The stream owns memory that inflateEnd() frees, so a copy would free it twice.
    PixelCheck(const PixelCheck&) = delete;
    PixelCheck& operator=(const PixelCheck&) = delete;

    // Parts must come in the file's order, as the stream's state carries over from one to the
    // next. Unless the check fails, a part is used up before this returns, so its bytes needn't
    // outlive the call.
    void add(std::string_view part) {
        if (!isGood_ || part.empty()) return;
        isGood_ = !hasEnded_;  // nothing may follow the end of the pixels
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
        stream_.avail_in = static_cast<uInt>(part.size());
        // A full output buffer means that zlib may still hold bytes back, even with the input used
        // up, so it is asked once more.
        while (isGood_ && !hasEnded_ && (stream_.avail_in > 0 || stream_.avail_out == 0)) {
            stream_.next_out = scratch_.data();
            stream_.avail_out = static_cast<uInt>(scratch_.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            unpacked_ += scratch_.size() - stream_.avail_out;
            hasEnded_ = result == Z_STREAM_END;
            // Z_BUF_ERROR with no input left just says that there was nothing more to do.
            // Unpacking stops as soon as there are more bytes than expected, however many would
            // follow.
            isGood_ = (result == Z_OK || hasEnded_ || (result == Z_BUF_ERROR && stream_.avail_in == 0)) &&
                      unpacked_ <= expected_ && !(hasEnded_ && stream_.avail_in > 0);
        }
    }
    // Too few bytes show up just here; add() can refuse only too many.
    bool isWhole() const { return isGood_ && hasEnded_ && unpacked_ == expected_; }

private:
    z_stream stream_{};
    std::array<Bytef, 1 << 16> scratch_{};
    std::uint64_t expected_;
    std::uint64_t unpacked_ = 0;
    bool isGood_ = false;
    bool hasEnded_ = false;
};

}  // namespace

std::optional<std::string> Image::encodePng(Alpha alpha, std::string& cause) const {
    std::vector<Colour> plain = pixels;
    // With Alpha::Drop the colours stay premultiplied, so the picture comes out as if laid over
    // black.
    if (alpha == Image::Alpha::Keep) std::ranges::transform(plain, plain.begin(), straight);
    // The surface borrows the memory of `plain`, which therefore has to outlive it.
    Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(plain.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface && alpha == Image::Alpha::Drop)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));

    std::string bytes;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)> sink(SDL_AllocRW(), SDL_FreeRW);
    sink->hidden.unknown.data1 = &bytes;
    sink->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // Reports all objects as written; a smaller count would tell SDL that the write failed.
        return count;
    };
    if (!surface || IMG_SavePNG_RW(surface.get(), sink.get(), 0) != 0) {
        cause = SDL_GetError();
        return std::nullopt;
    }
    return bytes;
}

Surface decodePng(const std::filesystem::path& path) {
    [[maybe_unused]] static const int loaded = IMG_Init(IMG_INIT_PNG);  // here, where only one thread at a time gets in
    // The 1 makes SDL_image close the file, also when loading fails.
    Surface surface(IMG_LoadTyped_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, "PNG"));
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return nullptr;
    for (Colour& pixel : pixelsOf(*surface)) {
        // Opaque and all-zero pixels wouldn't change. A clear pixel that still has a colour
        // becomes all zero.
        if (pixel.a != 255 && std::bit_cast<Uint32>(pixel) != 0) pixel = premultiplied(pixel);
    }
    return surface;
}

std::optional<Image> Image::loadPng(const std::filesystem::path& path) {
    const Surface surface = decodePng(path);
    if (!surface) return std::nullopt;
    const auto pixels = pixelsOf(*surface);
    return Image{surface->w, surface->h, {pixels.begin(), pixels.end()}};
}

std::optional<Size> Image::measurePngHead(const std::filesystem::path& path) {
    // The literal's sv suffix keeps the zero bytes in it; as a plain C string it would end at the
    // first.
    constexpr auto Head = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
    constexpr auto End = "IEND\xae\x42\x60\x82"sv;
    std::array<char, Head.size()> head{};
    std::array<Uint32, 2> sides{};
    std::array<char, End.size()> end{};
    std::ifstream file(path, std::ios::binary);
    file.read(head.data(), head.size()).read(reinterpret_cast<char*>(sides.data()), sizeof sides);
    file.seekg(-std::ssize(end), std::ios::end).read(end.data(), end.size());
    const Size size{static_cast<float>(SDL_SwapBE32(sides[0])), static_cast<float>(SDL_SwapBE32(sides[1]))};
    // One test is enough for all the reads: a failed stream stays failed, also when the file is
    // too short to seek back from its end.
    if (!file || !std::ranges::equal(head, Head) || !std::ranges::equal(end, End)) return std::nullopt;
    return size;
}

std::optional<Size> Image::measurePng(const std::filesystem::path& path) {
    const auto size = measurePngHead(path);
    if (!size || std::max(size->width, size->height) > LongestSide) return std::nullopt;
    return size;
}

bool Image::isWholePng(const std::filesystem::path& path) {
    static constexpr Crc32 checksum;
    const auto content = readFile(path);
    if (!content || !content->starts_with(PngSignature)) return false;
    std::string_view rest = std::string_view(*content).substr(PngSignature.size());
    std::optional<PixelCheck> pixels;  // from the header on
    // A part is a length, a type, its data and a checksum: 12 bytes besides the data. For a header
    // of 13 bytes the checksum is at 8 + 13 = 21 and the next part at 25.
    while (rest.size() >= 12) {
        const std::uint32_t length = bigEndian(rest);
        // Subtracts from the size, as adding 12 to a huge 32-bit length would wrap round to a
        // small one.
        if (length > rest.size() - 12) return false;
        const std::string_view part = rest.substr(4, 4 + length);  // its type and its data
        if (bigEndian(rest.substr(8 + length)) != checksum(part)) return false;
        const std::string_view type = part.substr(0, 4);
        const std::string_view data = part.substr(4);
        // The first part must be the header, as it gives the size that the pixels are checked
        // against; a second header is refused.
        if (!pixels) {
            const auto size = type == "IHDR" ? unpackedSize(data) : std::nullopt;
            if (!size) return false;
            pixels.emplace(*size);
        } else if (type == "IHDR") {
            return false;
        }
        if (type == "IDAT") pixels->add(data);
        rest.remove_prefix(12 + length);
        if (type == "IEND") return pixels->isWhole() && rest.empty();
    }
    // The parts ran out before an end part came.
    return false;
}

bool Image::savePng(const std::filesystem::path& path, Alpha alpha) const {
    std::string cause;
    const auto bytes = encodePng(alpha, cause);
    // Logs a failed encoding; in that case nothing is written and the old file stays.
    if (!bytes) logError("Can't make the picture %s: %s", path.c_str(), cause.c_str());
    return bytes && writeFileSafely(path, *bytes);
}

bool Image::savePng(const std::filesystem::path& path, Alpha alpha, std::string& cause) const {
    const auto bytes = encodePng(alpha, cause);
    return bytes && writeFileSafely(path, *bytes, cause);
}

}  // namespace stage
