// The photo store and the camera.

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <map>

#include "AlbumView.h"
#include "Language.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "render/RenderTexture.h"
#include "render/TextureCache.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

namespace fs = std::filesystem;

constexpr const char* CountKey = "NumberOfPhotos";
constexpr int MostPhotos = 1'000'000'000;  // a higher count is damage, and counting on could overflow

std::string nameKey(int number) { return getFormatedString("Album_Photo_%d", number); }
std::string dateKey(int number) { return getFormatedString("Album_Photo_%d_Date", number); }
std::string fileName(int number) { return getFormatedString("Album_Photo_%d.png", number); }

std::string dateOf(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return format("%d/%d/%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

/// The day that a file was written.
std::string dateOfFile(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? dateOf(status.st_mtime) : std::string();
}

/// The number in a photo's file name, which is exactly as fileName() writes it.
std::optional<int> numberOf(const std::string& name) {
    constexpr std::string_view Head = "Album_Photo_";
    constexpr std::string_view End = ".png";
    if (!name.starts_with(Head) || !name.ends_with(End)) return std::nullopt;
    const std::string_view digits(name.data() + Head.size(), name.size() - Head.size() - End.size());
    int number = 0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || last != digits.data() + digits.size() || number <= 0 || number >= MostPhotos ||
        digits.front() == '0') {
        return std::nullopt;
    }
    return number;
}

/// Every photo file in the writable folder, whole or not, by number.
std::map<int, fs::path> photoFiles() {
    std::map<int, fs::path> found;
    std::error_code error;  // a folder that can't be read holds no photos
    for (fs::directory_iterator entry(files().writableFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        const auto number = numberOf(entry->path().filename());
        if (number && entry->is_regular_file(ignored)) found.emplace(*number, entry->path());
    }
    return found;
}

/// Past every number that the store has given out, if its count makes sense, and every number that a file has.
int nextNumber() {
    const int count = AlbumView::getNumberOfPhotos();
    const auto found = photoFiles();
    return std::max(count < MostPhotos ? count : 0, found.empty() ? 0 : found.rbegin()->first) + 1;
}

/// Gives every photo file on disk its keys in the store, as the store may have been lost, and then the new photo.
void addToIndex(int number) {
    for (const auto& [older, file] : photoFiles()) {
        if (older >= number || !store().getString(dateKey(older)).empty()) continue;
        store().set(nameKey(older), fileName(older));
        store().set(dateKey(older), dateOfFile(file));
    }
    store().set(CountKey, number);
    store().set(nameKey(number), fileName(number));
    store().set(dateKey(number), AlbumView::getDate());
    store().flush();  // a failure is logged; the file counts all the same
}

/// The screen as the player sees it: the window's picture, stretched to the tall screen's shape.
Image photograph(Scene& scene) {
    const Size world = windowSize();
    RenderTexture film(static_cast<int>(world.width), static_cast<int>(std::lround(world.height * TallStretch)));
    const float height = scene.scale().y;
    scene.setScaleY(1);
    film.render(scene, world, Black);
    scene.setScaleY(height);
    return film.read();
}

}  // namespace

int AlbumView::getNumberOfPhotos() { return std::max(0, store().getInt(CountKey)); }

std::vector<int> AlbumView::photosKept() {
    std::vector<int> numbers;
    for (const auto& [number, file] : photoFiles()) {
        if (Image::measurePng(file)) numbers.push_back(number);
    }
    return numbers;
}

std::string AlbumView::getImageName() { return fileName(nextNumber()); }

std::string AlbumView::getDate() { return dateOf(std::time(nullptr)); }

fs::path AlbumView::photoFile(int number) { return files().writableFolder() / fileName(number); }

std::string AlbumView::photoDate(int number) {
    const std::string stored = store().getString(dateKey(number));
    return stored.empty() ? dateOfFile(photoFile(number)) : stored;
}

bool AlbumView::CapturePhoto() {
    Scene* scene = director().runningScene();
    const int number = nextNumber();
    const std::string name = fileName(number);
    if (number >= MostPhotos) {
        logError("The photo %s could not be saved: the album has no number left", name.c_str());
        return false;
    }
    const fs::path file = files().writableFolder() / name;
    // The file first: whatever stops the game from here on, the store never counts a photo that has no file.
    std::string cause;
    if (!photograph(*scene).savePng(file, Image::Alpha::Drop, cause)) {
        logError("The photo %s could not be saved: %s", name.c_str(), cause.c_str());
        return false;
    }
    addToIndex(number);
    demoClass::saveToGallry(name);
    showInstantPhoto(scene, file);
    return true;
}

void AlbumView::showInstantPhoto(Scene* scene, const std::filesystem::path& file) {
    Sprite* frame = createSprite(scene, "Album_Top_Frame.png", {384, 520}, 1000);
    frame->setTag(10);
    frame->setScale(0);
    putPhotoInto(frame, file);
    writeOn(frame, "Seaglow Royale", {275, 145});
    writeOn(frame, getDate(), {218, 62});

    input().setEnabled(false);
    frame->run(sequence(wait(0.2), startSound("Camera Click.mp3"), easeBounceInOut(scaleTo(0.2, 0.8)), wait(0.5),
                        together(rotateBy(0.5, 360), moveTo(0.5, {windowSize().width, 0}), scaleTo(0.5, 0.2)), hide(),
                        removeSelf(), call([] { input().setEnabled(true); })));
}

void AlbumView::putPhotoInto(Sprite* frame, const std::filesystem::path& file) {
    // The window that a photo of the window's size fills at 0.85. Photos of the tall screen's shape fill it too.
    constexpr Size Window{768 * 0.85F, 1024 * 0.85F};
    if (Node* last = frame->childByTag(PhotoTag)) last->remove();
    // Past the cache, so that only the photo shown takes memory.
    auto* photo = frame->addChild(std::make_unique<Sprite>(TextureCache::load(file)), -1, PhotoTag);
    const Size size = photo->size();
    if (size.width > 0 && size.height > 0) photo->setScale({Window.width / size.width, Window.height / size.height});
    photo->setPosition(frame->size().centre() + Vec2{0, 50});
}

Label* AlbumView::writeOn(Sprite* frame, const std::string& text, Vec2 position) {
    return createCaption(frame, text, captionFont("comic.ttf", 30, "Arial Rounded MT Bold"), position, AlbumInk, 5);
}

}  // namespace seaglow
