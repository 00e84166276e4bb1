#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "actions/Action.h"

namespace stage {

/// The actions that one node runs, in the order they were run. Most nodes run one or two at a time, and those are kept
/// in place, so that stepping them reads no memory besides the node's own: the whole fills one cache line.
class RunningActions {
public:
    struct Entry {
        Action action;
        double elapsed = 0;
        int tag = 0;
        bool started = false;
        bool over = false;
    };

    std::uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Entry& operator[](std::uint32_t i) { return i < InPlace ? inPlace_[i] : (*more_)[i - InPlace]; }
    const Entry& operator[](std::uint32_t i) const { return i < InPlace ? inPlace_[i] : (*more_)[i - InPlace]; }

    /// Leaves the entries there are where they are, so that one being stepped stays put.
    void add(Action action, int tag) {
        Entry entry{std::move(action), 0, tag};
        if (size_ < InPlace) {
            inPlace_[size_] = std::move(entry);
        } else {
            if (!more_) more_ = std::make_unique<std::vector<Entry>>();
            more_->push_back(std::move(entry));
        }
        ++size_;
    }

    /// Marks them all over, for the caller to drop.
    void stopAll() {
        for (std::uint32_t i = 0; i < size_; ++i) (*this)[i].over = true;
        ++epoch_;
    }
    /// Changes whenever they are all stopped.
    unsigned epoch() const { return epoch_; }

    /// Drops those that are over, and keeps the order of the rest.
    void dropOver() {
        std::uint32_t kept = 0;
        for (std::uint32_t i = 0; i < size_; ++i) {
            if ((*this)[i].over) continue;
            if (kept != i) (*this)[kept] = std::move((*this)[i]);
            ++kept;
        }
        for (std::uint32_t i = kept; i < size_ && i < InPlace; ++i) inPlace_[i] = {};
        if (size_ > InPlace) more_->resize(kept > InPlace ? kept - InPlace : 0);
        size_ = kept;
    }

private:
    static constexpr std::uint32_t InPlace = 2;

    std::uint32_t size_ = 0;
    unsigned epoch_ = 0;
    std::array<Entry, InPlace> inPlace_;
    std::unique_ptr<std::vector<Entry>> more_;  // those after the ones in place, once there have been more
};

}  // namespace stage
