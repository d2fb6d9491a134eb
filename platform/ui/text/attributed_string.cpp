/*
 * Keeps text with attributes in runs that, for non-empty text, cover every UTF-16 unit from 0 to
 * the length in order. Each edit clips its range, splits runs at both ends, changes the runs
 * inside and merges neighbours with equal attributes, so the run list stays short.
 */
#include "platform/ui/text/attributed_string.h"

#include <algorithm>
#include <string>

#include "platform/base/log_sink.h"
#include "platform/base/text.h"
#include "platform/ui/text/text_measurement.h"

namespace ui {

AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes)
    : text_(base::sanitizeUtf8(text)), length_(base::utf16Length(text_)) {
  // Empty text has no runs at all.
  if (length_ > 0) runs_.push_back(Run{Range{0, length_}, attributes});
}

Range AttributedString::clip(Range range) const {
  size_t location = std::min(range.location, length_);
  // For text of length 5, the range {3, 4} becomes {3, 2}, and {7, 1} becomes {5, 0}; each clip
  // logs a warning.
  size_t length = std::min(range.length, length_ - location);
  if (location != range.location || length != range.length) {
    base::logWarning("attributed string: range {" + std::to_string(range.location) + ", " +
                     std::to_string(range.length) + "} past the end of a text of length " +
                     std::to_string(length_) + "; clipped");
  }
  return Range{location, length};
}

void AttributedString::splitAt(size_t offset) {
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& run = runs_[i];
    // Only a run that strictly contains the offset is split; an offset already on a run boundary
    // leaves the runs unchanged.
    if (offset > run.range.location && offset < run.range.end()) {
      Run tail{Range{offset, run.range.end() - offset}, run.attributes};
      run.range.length = offset - run.range.location;
      runs_.insert(runs_.begin() + static_cast<long>(i) + 1, std::move(tail));
      return;
    }
  }
}

void AttributedString::mergeRuns() {
  std::vector<Run> merged;
  for (Run& run : runs_) {
    // This relies on runs being in order and touching, so adding lengths keeps each merged run
    // contiguous.
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      merged.back().range.length += run.range.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

template <class Fn>
void AttributedString::editRange(Range range, Fn fn) {
  range = clip(range);
  // An empty or fully clipped range changes nothing and skips the split and merge.
  if (range.length == 0) return;
  splitAt(range.location);
  // With one run {0, 10}, editing {3, 4} splits it into {0, 3}, {3, 4} and {7, 3}, so the edit
  // changes only the middle run.
  splitAt(range.end());
  for (Run& run : runs_) {
    if (run.range.location >= range.location && run.range.end() <= range.end()) {
      fn(run.attributes);
    }
  }
  mergeRuns();
}

void AttributedString::addAttribute(const std::string& name, const AttributeValue& value,
                                    Range range) {
  editRange(range, [&](TextAttributes& attrs) { attrs[name] = value; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
  editRange(range, [&](TextAttributes& attrs) {
    for (const auto& [name, value] : attributes) attrs[name] = value;
  });
}

void AttributedString::setAttributes(const TextAttributes& attributes, Range range) {
  editRange(range, [&](TextAttributes& attrs) { attrs = attributes; });
}

void AttributedString::removeAttribute(const std::string& name, Range range) {
  editRange(range, [&](TextAttributes& attrs) { attrs.erase(name); });
}

void AttributedString::appendAttributedString(const AttributedString& other) {
  for (const Run& run : other.runs_) {
    // The other string's runs are shifted by the old length, so length_ must be updated only after
    // this loop.
    runs_.push_back(Run{Range{run.range.location + length_, run.range.length}, run.attributes});
  }
  text_ += other.text_;
  length_ += other.length_;
  mergeRuns();
}

TextAttributes AttributedString::attributesAtIndex(size_t index, Range* effectiveRange) const {
  for (const Run& run : runs_) {
    if (index >= run.range.location && index < run.range.end()) {
      if (effectiveRange) *effectiveRange = run.range;
      return run.attributes;
    }
  }
  // An index past every run, such as the text's length, gives empty attributes and a zero-length
  // range at that index.
  if (effectiveRange) *effectiveRange = Range{index, 0};
  return {};
}

size_t AttributedString::utf8Offset(size_t index) const {
  // Converts a UTF-16 index into a byte offset in the stored UTF-8 text.
  return base::byteOffsetOfUtf16Index(text_, index);
}

Rect AttributedString::boundingRectWithSize(Size size, StringDrawingOptions options) const {
  return measureText(*this, size, options);
}

Size AttributedString::size() const {
  // Measures with a default-constructed size and no options, and returns only the size of the
  // result.
  return measureText(*this, Size{}, 0).size;
}

}  // namespace ui
