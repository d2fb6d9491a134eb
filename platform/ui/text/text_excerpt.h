// The part of a text that is laid out. Laying text out costs what its length costs, so a block
// that can show only so many characters lays out its first ones (and its last ones, where the
// end of the text may show) and never the rest; a block of unwrapped lines keeps the start of
// each. NUL characters, which would end the text for the layout library, become U+FFFD.
// Internal to platform/ui. A plain value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui::detail {

class TextExcerpt {
 public:
  // All of `text` when it has no more than headChars + tailChars code points; else its first
  // headChars and last tailChars code points, joined. `text` is valid UTF-8.
  static TextExcerpt ends(std::string_view text, size_t headChars, size_t tailChars);
  // The first lineChars code points of each line of `text` (with its line break), and no more
  // than totalChars in all.
  static TextExcerpt lineStarts(std::string_view text, size_t lineChars, size_t totalChars);

  const std::string& text() const { return text_; }
  // Whether anything was left out.
  bool isCut() const { return cut_; }
  // Where byte `offset` of the original text is in text(). An offset inside a part left out
  // maps to where the parts around it join; one past the end to the end.
  size_t offsetOf(size_t offset) const;

 private:
  struct Piece {
    size_t from = 0;  // original bytes [from, to)
    size_t to = 0;
    size_t at = 0;  // where it starts in text_
  };

  explicit TextExcerpt(std::string_view text) : end_(text.size()) {}
  // Keeps original bytes [from, to), after what is kept already.
  void keep(std::string_view text, size_t from, size_t to);
  void finish() { cut_ = text_.size() - 2 * nuls_.size() < end_; }

  std::string text_;
  bool cut_ = false;
  size_t end_ = 0;
  std::vector<Piece> pieces_;
  std::vector<size_t> nuls_;  // original offsets of NULs kept, ascending
};

}  // namespace ui::detail
