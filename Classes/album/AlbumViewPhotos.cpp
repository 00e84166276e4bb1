// The photo store and the camera.

#include <sys/stat.h>

#include <ctime>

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

/// Nothing if the photo of that number has no file.
std::optional<std::time_t> timeOfFile(int number) {
    struct stat status {};
    if (::stat((files().writableFolder() / fileName(number)).c_str(), &status) != 0) return std::nullopt;
    return status.st_mtime;
}

void addToIndex(int number, const std::string& date) {
    store().set(CountKey, number);
    store().set(nameKey(number), fileName(number));
    store().set(dateKey(number), date);
}

void giveBackLastNumber() {
    const int number = AlbumView::getNumberOfPhotos();
    store().erase(nameKey(number));
    store().erase(dateKey(number));
    store().save(CountKey, number - 1);
}

Image photograph(Scene& scene) {
    RenderTexture film(static_cast<int>(windowSize().width), static_cast<int>(windowSize().height));
    const float height = scene.scale().y;
    scene.setScaleY(1);
    film.render(scene);
    scene.setScaleY(height);
    return film.read();
}

}  // namespace

int AlbumView::getNumberOfPhotos() { return std::max(0, store().getInt(CountKey)); }

std::string AlbumView::getImageName() {
    int number = getNumberOfPhotos() < MostPhotos ? getNumberOfPhotos() + 1 : 1;
    // A file in the way means that the store was lost.
    for (; const auto taken = timeOfFile(number); ++number) addToIndex(number, dateOf(*taken));
    addToIndex(number, getDate());
    store().flush();
    return fileName(number);
}

std::string AlbumView::getDate() { return dateOf(std::time(nullptr)); }

std::optional<std::filesystem::path> AlbumView::photoFile(int number) {
    const std::string name = store().getString(nameKey(number));
    if (!name.ends_with(".png") || name.find_first_of(std::string("/\0", 2)) != std::string::npos) return std::nullopt;
    return files().find(files().writableFolder() / name);
}

std::string AlbumView::photoDate(int number) { return store().getString(dateKey(number)); }

void AlbumView::CapturePhoto() {
    Scene* scene = director().runningScene();
    const std::string name = getImageName();
    const std::filesystem::path file = files().writableFolder() / name;
    if (!photograph(*scene).savePng(file, Image::Alpha::Drop)) {
        giveBackLastNumber();
        return logError("The photo %s could not be saved", name.c_str());
    }
    demoClass::saveToGallry(name);
    showInstantPhoto(scene, file);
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
    if (Node* last = frame->childByTag(PhotoTag)) last->remove();
    // Past the cache, so that only the photo shown takes memory.
    auto* photo = frame->addChild(std::make_unique<Sprite>(TextureCache::load(file)), -1, PhotoTag);
    photo->setScale(0.85);
    photo->setPosition(frame->size().centre() + Vec2{0, 50});
}

Label* AlbumView::writeOn(Sprite* frame, const std::string& text, Vec2 position) {
    return createCaption(frame, text, captionFont("comic.ttf", 30, "Arial Rounded MT Bold"), position, AlbumInk, 5);
}

}  // namespace seaglow
