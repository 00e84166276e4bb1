// The photo store and the camera.

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>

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
/// The number of the last photo handed to the gallery: every whole photo of a lower number was handed to it before,
/// or was there before this was first noted.
constexpr const char* GalleryKey = "PhotosInGallery";
constexpr int MostPhotos = 1'000'000'000;  // a higher number is damage, and counting on could overflow
constexpr size_t Tries = 20;               // names offered to one photo, as other copies of the game may take some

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

constexpr std::string_view Head = "Album_Photo_";
constexpr std::string_view End = ".png";

bool hasPhotoForm(std::string_view name) { return name.starts_with(Head) && name.ends_with(End); }

/// The number in a photo's file name, which is exactly as fileName() writes it.
std::optional<int> numberOf(std::string_view name) {
    if (name.size() <= Head.size() + End.size() || !hasPhotoForm(name)) return std::nullopt;
    const std::string_view digits = name.substr(Head.size(), name.size() - Head.size() - End.size());
    int number = 0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || last != digits.data() + digits.size() || number <= 0 || number >= MostPhotos ||
        digits.front() == '0') {
        return std::nullopt;
    }
    return number;
}

/// Says once in a run which file of the photos' form is left out of the album, and why.
void passOver(const std::string& name, const char* why) {
    logErrorOnce(format("album %s %s", name.c_str(), why), format("The album passes over %s: %s", name.c_str(), why));
}

/// Reading every photo whole takes time, so each file's answer is kept for as long as its size and time stay the same.
class Checks {
public:
    bool isWhole(const fs::path& file) {
        const auto stamp = stampOf(file);
        auto [entry, isNew] = known_.try_emplace(file, Known{stamp, false});
        if (isNew || entry->second.stamp != stamp) entry->second = {stamp, Image::isWholePng(file)};
        return entry->second.isWhole;
    }
    /// For a file that the game has just written whole.
    void noteWhole(const fs::path& file) { known_[file] = {stampOf(file), true}; }

private:
    using Stamp = std::tuple<off_t, std::time_t, long>;
    struct Known {
        Stamp stamp;
        bool isWhole;
    };
    static Stamp stampOf(const fs::path& file) {
        struct stat status {};
        ::stat(file.c_str(), &status);
        return {status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    }
    std::map<fs::path, Known> known_;
};

Checks& checks() {
    static Checks known;
    return known;
}

/// Why a file is no photo, or null if it is one.
const char* faultOf(const fs::directory_entry& entry) {
    std::error_code ignored;
    if (entry.is_directory(ignored)) return "it is a folder";
    if (!entry.is_regular_file(ignored)) return "it is not a plain file";
    const auto size = Image::measurePngHead(entry.path());
    if (!size) return "it is not a whole PNG picture";
    if (std::max(size->width, size->height) > Image::LongestSide) return "it is too large a picture to show";
    if (!checks().isWhole(entry.path())) return "it is damaged inside";
    return nullptr;
}

/// What the writable folder holds under the photos' names.
struct PhotoFolder {
    std::set<int> whole;  // the photos, which are whole
    std::set<int> taken;  // every number that something has, the photos among them
};

/// Reads the writable folder. Each file of the photos' form that is no photo is said once.
PhotoFolder photoFolder() {
    PhotoFolder found;
    std::error_code error;  // a folder that can't be read holds no photos
    for (fs::directory_iterator entry(files().writableFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (!hasPhotoForm(name)) continue;
        const auto number = numberOf(name);
        if (!number) {
            passOver(name, "its number is not one that the album gives");
            continue;
        }
        found.taken.insert(*number);
        if (const char* fault = faultOf(*entry)) {
            passOver(name, fault);
        } else {
            found.whole.insert(*number);
        }
    }
    return found;
}

/// The numbers to offer the next photo, best first: past every photo and free. A stray file or folder takes no more
/// than its own number. Should the photos reach the last number, the lowest free ones are offered.
std::vector<int> freeNumbers(const PhotoFolder& folder) {
    std::vector<int> numbers;
    int number = folder.whole.empty() ? 1 : *folder.whole.rbegin() + 1;
    for (bool hasWrapped = false; numbers.size() < Tries; ++number) {
        if (number >= MostPhotos) {
            if (std::exchange(hasWrapped, true)) break;
            number = 1;
        }
        if (!folder.taken.contains(number)) numbers.push_back(number);
    }
    return numbers;
}

/// The stored last photo in the gallery, if it makes sense: a whole number in range.
std::optional<int> lastInGallery() {
    const auto found = store().values().find(GalleryKey);
    const int* last = found == store().values().end() ? nullptr : std::get_if<int>(&found->second);
    return last && *last >= 0 && *last < MostPhotos ? std::optional(*last) : std::nullopt;
}

/// Before a photo of this number or above can appear, the store must say that it has not reached the gallery, or a
/// game killed before its copy would take it for one that has. Returns whether it says so. It does not once the
/// numbers have wrapped past a photo that the gallery has been given: lowering the note below that one would give it
/// again, even if it has been deleted there.
bool keepGalleryBelow(const PhotoFolder& folder, int number) {
    const auto last = lastInGallery();
    if (last && *last < number) return true;
    if (last && folder.whole.lower_bound(number) != folder.whole.upper_bound(*last)) return false;
    store().set(GalleryKey, number - 1);
    store().flush();  // a failure is logged; the photo is kept all the same
    return true;
}

/// Gives every photo on disk its keys in the store, as the store may have been lost, and then the new photo.
void addToIndex(const PhotoFolder& folder, int number) {
    for (const int older : folder.whole) {
        if (older >= number || !store().getString(dateKey(older)).empty()) continue;
        store().set(nameKey(older), fileName(older));
        store().set(dateKey(older), dateOfFile(files().writableFolder() / fileName(older)));
    }
    store().set(CountKey, number);
    store().set(nameKey(number), fileName(number));
    store().set(dateKey(number), AlbumView::getDate());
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
    const std::set<int> whole = photoFolder().whole;
    return {whole.begin(), whole.end()};
}

std::string AlbumView::getImageName() { return fileName(freeNumbers(photoFolder()).at(0)); }

std::string AlbumView::getDate() { return dateOf(std::time(nullptr)); }

fs::path AlbumView::photoFile(int number) { return files().writableFolder() / fileName(number); }

std::string AlbumView::photoDate(int number) {
    const std::string stored = store().getString(dateKey(number));
    return stored.empty() ? dateOfFile(photoFile(number)) : stored;
}

bool AlbumView::CapturePhoto() {
    Scene* scene = director().runningScene();
    std::string cause;
    const auto content = photograph(*scene).encodePng(Image::Alpha::Drop, cause);
    std::vector<std::string> names;
    std::optional<fs::path> file;
    {
        // From the choice of a number to the gallery's note, another copy of the game on this folder could otherwise
        // note a photo of a higher number as handed over before this one's copy is made.
        const FolderLock alone(files().writableFolder());
        store().takeInChanges();
        const PhotoFolder folder = photoFolder();
        std::ranges::transform(freeNumbers(folder), std::back_inserter(names), fileName);
        const bool isNoted = !content || names.empty() || keepGalleryBelow(folder, *numberOf(names.front()));
        // The file first: whatever stops the game from here on, the store never counts a photo that has no file.
        if (content) file = writeNewFile(files().writableFolder(), names, *content, cause);
        if (file) {
            const int number = *numberOf(file->filename().string());
            checks().noteWhole(*file);
            addToIndex(photoFolder(), number);
            // A photo below the note is one that the gallery's pass does not see.
            if (!isNoted) demoClass::saveToGallry(fileName(number));
            fillGallery();
        }
    }
    if (!file) {
        logError("The photo %s could not be saved: %s", names.empty() ? "" : names.front().c_str(), cause.c_str());
        return false;
    }
    showInstantPhoto(scene, *file);
    return true;
}

void AlbumView::fillGallery() {
    // Another copy of the game on this folder would otherwise hand the same photo over as well, or have handed over
    // since this one last read the store.
    const FolderLock alone(files().writableFolder());
    store().takeInChanges();
    const std::set<int> whole = photoFolder().whole;
    const auto noted = lastInGallery();
    if (!noted && whole.empty()) return;
    // Without a note, the photos there are taken to be in the gallery, as they were before there was a note.
    int last = noted.value_or(whole.empty() ? 0 : *whole.rbegin());
    for (auto photo = whole.upper_bound(last); photo != whole.end() && demoClass::saveToGallry(fileName(*photo));
         ++photo) {
        last = *photo;
    }
    store().set(GalleryKey, last);
    store().flush();  // a failure is logged; what is not noted is looked at again at the next start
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
