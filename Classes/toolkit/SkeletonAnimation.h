#pragma once

#include <array>

#include "StageNames.h"
#include "skeleton/Skeleton.h"

namespace seaglow {

struct CachedSkeleton {
    std::string atlas;
    std::shared_ptr<const SkeletonData> data;
};

/// Skeleton data is parsed once a run for each atlas, and the store keeps the books. Place 0 is never used.
inline std::array<CachedSkeleton, 200> mydata;

/// For start-up: clears what the last run left in the books.
void resetSkeletonCache();

/// A skeleton with the game's additions: the cache, whole-image attachments, a drop shadow, and a mirroring child.
class SkeletonAnimation : public Skeleton {
public:
    /// A child skeleton with this tag gets the same animation calls.
    static constexpr int MirrorTag = 5678;

    using Skeleton::Skeleton;
    SkeletonAnimation(const std::string& json, const std::string& atlas, float scale = 1) {
        initWithFile(json, atlas, scale);
    }

    /// The first parse of an atlas wins: later ones ignore `json` and `scale`.
    void initWithFile(const std::string& json, const std::string& atlas, float scale);

    bool setAnimation(int track, const std::string& name, bool loop) override;
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0) override;
    void clearTracks() override;
    void setToSetupPose() override;
    /// Only turns the drop shadow on.
    void setSlotsToSetupPose() override { setDropShadow(true); }

    /// Tints every slot to a faint grey. It can't be turned off again.
    void setDropShadow(bool on);
    bool getDropShadow() const { return dropShadow; }

    /// A whole picture at the place of what the slot shows now; nothing if it shows nothing. The offsets say where the
    /// picture was cut out of a bigger one, and move it by whole units.
    std::optional<Attachment> EyeRotation_regionWithTexture2d(const std::string& file, const std::string& slot,
                                                              float offsetX, float offsetY) const;
    /// Shows such a picture in the slot. Returns whether it could.
    bool EyeRotation_setTexture(const std::string& file, const std::string& slot, float offsetX, float offsetY);

private:
    Skeleton* mirror() const { return dynamic_cast<Skeleton*>(childByTag(MirrorTag)); }

    bool dropShadow = false;
};

}  // namespace seaglow
