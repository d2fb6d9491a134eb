// The photos a user gathers before an upload (the profile's photo wall, a report's
// screenshots), and the one list object the strip, the pager and their owner share: the strip
// appends what was picked, the pager removes what was deleted, and the owner reads it.
//
// An entry is a stored address (an uploaded photo), a plain image, an album item or a camera
// shot. Entries are held by pointer and compared by identity: removing an entry takes out that
// entry only, never another one that shows the same picture. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/kits/photos/picked_photo.h"
#include "platform/ui/drawing/image.h"

enum class TVLPhotoKind { kAddress, kImage, kAlbumItem, kCameraShot };

class TVLPhotoListEntry {
 public:
  using Source = std::variant<std::string, std::shared_ptr<ui::Image>,
                              std::shared_ptr<const kits::PickedPhoto>>;

  static std::shared_ptr<const TVLPhotoListEntry> make(Source source);

  TVLPhotoKind kind() const;
  // The stored address; "" for the other kinds.
  std::string address() const;
  // What a tile shows: the image, or the picked item's proportional thumbnail. Null for an
  // address, whose picture is loaded.
  std::shared_ptr<ui::Image> tileImage() const;
  // What a full page shows and what an upload sends: the image, or the picked item's full
  // resolution. Null for an address.
  std::shared_ptr<ui::Image> fullImage() const;

 private:
  explicit TVLPhotoListEntry(Source source) : source_(std::move(source)) {}
  Source source_;
};

using TVLPhotoEntry = std::shared_ptr<const TVLPhotoListEntry>;

class TVLPhotoList {
 public:
  TVLPhotoList() = default;
  explicit TVLPhotoList(std::vector<TVLPhotoEntry> entries) : entries_(std::move(entries)) {}

  size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const TVLPhotoEntry& at(size_t index) const { return entries_.at(index); }
  const std::vector<TVLPhotoEntry>& entries() const { return entries_; }

  void append(TVLPhotoEntry entry) { entries_.push_back(std::move(entry)); }
  // Appends each picked album item or camera shot, in order.
  void appendPicked(const std::vector<std::shared_ptr<kits::PickedPhoto>>& photos);
  // Removes the entry at `index` (nothing when out of range).
  void removeAt(size_t index);
  // Removes each of `entries` the list still holds; the others (already gone) change nothing.
  void removeEntries(const std::vector<TVLPhotoEntry>& entries);

 private:
  std::vector<TVLPhotoEntry> entries_;
};
