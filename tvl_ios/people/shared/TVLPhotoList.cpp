/*
 * Entries wrap a variant source and are made only through make, which returns shared const
 * pointers. The list stores those pointers, so finding and removing an entry compares identity,
 * not pictures. kind reads the variant, and for a picked photo also its dynamic type, to tell
 * album items from camera shots. The two image accessors choose between the thumbnail and the full
 * resolution for picked photos.
 */
#include "tvl_ios/people/shared/TVLPhotoList.h"

#include <algorithm>

std::shared_ptr<const TVLPhotoListEntry> TVLPhotoListEntry::make(Source source) {
  // Plain new is used because the constructor is private, where make_shared cannot reach it.
  return std::shared_ptr<const TVLPhotoListEntry>(new TVLPhotoListEntry(std::move(source)));
}

TVLPhotoKind TVLPhotoListEntry::kind() const {
  if (std::holds_alternative<std::string>(source_)) return TVLPhotoKind::kAddress;
  if (std::holds_alternative<std::shared_ptr<ui::Image>>(source_)) return TVLPhotoKind::kImage;
  const auto& picked = std::get<std::shared_ptr<const kits::PickedPhoto>>(source_);
  // A PickedPhoto that is a PhotoAsset is an album item; any other, including a null pointer
  // (dynamic_cast of null gives null), counts as a camera shot.
  return dynamic_cast<const kits::PhotoAsset*>(picked.get()) ? TVLPhotoKind::kAlbumItem
                                                             : TVLPhotoKind::kCameraShot;
}

std::string TVLPhotoListEntry::address() const {
  const auto* address = std::get_if<std::string>(&source_);
  return address ? *address : std::string();
}

std::shared_ptr<ui::Image> TVLPhotoListEntry::tileImage() const {
  if (const auto* image = std::get_if<std::shared_ptr<ui::Image>>(&source_)) return *image;
  if (const auto* picked = std::get_if<std::shared_ptr<const kits::PickedPhoto>>(&source_)) {
    // A null picked pointer gives null instead of being dereferenced.
    return *picked ? (*picked)->aspectRatioThumbnail() : nullptr;
  }
  return nullptr;
}

std::shared_ptr<ui::Image> TVLPhotoListEntry::fullImage() const {
  if (const auto* image = std::get_if<std::shared_ptr<ui::Image>>(&source_)) return *image;
  if (const auto* picked = std::get_if<std::shared_ptr<const kits::PickedPhoto>>(&source_)) {
    return *picked ? (*picked)->fullResolutionImage() : nullptr;
  }
  return nullptr;
}

void TVLPhotoList::appendPicked(const std::vector<std::shared_ptr<kits::PickedPhoto>>& photos) {
  for (const auto& photo : photos) {
    // Null photos are skipped. Each pick becomes a new entry, so picking the same object twice
    // gives two distinct entries.
    if (photo) entries_.push_back(TVLPhotoListEntry::make(photo));
  }
}

void TVLPhotoList::removeAt(size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<long>(index));
}

void TVLPhotoList::removeEntries(const std::vector<TVLPhotoEntry>& entries) {
  for (const TVLPhotoEntry& entry : entries) {
    // The pointers are compared, so only that very entry matches, and only its first occurrence is
    // erased for each item of `entries`.
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it != entries_.end()) entries_.erase(it);
  }
}
