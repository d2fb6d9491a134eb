// Text with attributes over ranges (fonts, colours, underline, paragraph style), as the
// phone's mutable attributed string. Ranges count UTF-16 code units; a range reaching past the
// end is clipped to the text (and logged) instead of failing. A plain value; thread-compatible.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/range.h"

namespace ui {

class AttributedString {
 public:
  struct Run {
    Range range;
    TextAttributes attributes;

    bool operator==(const Run&) const = default;
  };

  AttributedString() = default;
  // Invalid UTF-8 in `text` is replaced by U+FFFD.
  explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});

  const std::string& string() const { return text_; }
  // Length in UTF-16 code units.
  size_t length() const { return length_; }

  void addAttribute(const std::string& name, const AttributeValue& value, Range range);
  void addAttributes(const TextAttributes& attributes, Range range);
  void setAttributes(const TextAttributes& attributes, Range range);
  void removeAttribute(const std::string& name, Range range);
  void appendAttributedString(const AttributedString& other);

  // Attributes at UTF-16 `index` (empty past the end); `effectiveRange` gets the run's range.
  TextAttributes attributesAtIndex(size_t index, Range* effectiveRange = nullptr) const;
  // Runs of equal attributes covering the whole text in order (none for empty text).
  const std::vector<Run>& runs() const { return runs_; }

  // Byte offset in string() of UTF-16 `index`.
  size_t utf8Offset(size_t index) const;

  // The rectangle the text needs within `size` (a non-positive or huge width or height means
  // unbounded). See measureText in text_measurement.h for the options.
  Rect boundingRectWithSize(Size size, StringDrawingOptions options) const;
  // The size of the text drawn on one line per paragraph.
  Size size() const;

  bool operator==(const AttributedString&) const = default;

 private:
  Range clip(Range range) const;
  // Splits runs so that `offset` starts a run (0 < offset < length).
  void splitAt(size_t offset);
  void mergeRuns();
  template <class Fn>
  void editRange(Range range, Fn fn);

  std::string text_;
  size_t length_ = 0;
  std::vector<Run> runs_;
};

}  // namespace ui
