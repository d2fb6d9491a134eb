// A long text laid out a few kilobytes at a time, so it costs what is on screen and above it.
// Lines break exactly where they would in the whole text laid out at once: a paragraph is laid
// out from its start, and a piece of it ends only where one of its lines starts, so a piece
// that starts there breaks its lines as the whole paragraph does. The part below what was asked
// about counts with an estimate of its height. A text of up to 16 KiB is laid out whole at once.
// A text is laid out in sections of up to 256 KiB (whole paragraphs where they fit), each from
// its own start, so a point deep in a huge text costs a section; only a paragraph longer than a
// section is cut, after a sentence where it can be. Internal to platform/ui. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class AttributedString;
class GraphicsContext;

namespace detail {

class TextColumn {
 public:
  // Both drop what was measured when they change anything. `spans` (in order, not
  // overlapping) add attributes to parts of the text.
  void setText(const std::string& text, std::vector<TextSpan> spans = {});
  void setStyle(const Font& font, TextAlignment alignment, double width);
  void setWidth(double width) { setStyle(font_, alignment_, width); }
  // The colour of text its attributes give none; what was measured stays.
  void setColor(const Color& color) { color_ = color; }

  // The height of all the lines: what is laid out as it is, the rest estimated.
  double height() const;
  // The widest line laid out, or the whole width while a part is not laid out.
  double width() const;
  // Lays out the lines from the top of the section reaching into [top, bottom) (from the
  // column's top) down to `bottom`, so that height() counts them exactly; a short text is laid
  // out whole. Gives how much the height above `anchor` changed (text that stood at or above it).
  double measure(double top, double bottom, double anchor = 0);
  // Draws the lines in [top, bottom) (laying them out first), the column's top left at `origin`,
  // aligned in a box `alignmentWidth` wide (< 0: the column's width).
  void draw(GraphicsContext& context, Point origin, double top, double bottom,
            double alignmentWidth = -1);
  // Where the caret stands before byte `byteIndex`, from the column's top left (zero width).
  Rect caretRect(size_t byteIndex);

  // Pieces laid out so far, sections, and bytes searched for line breaks so far (for tests).
  size_t measuredPieces() const;
  size_t sectionCount() const { return sections_.size(); }
  size_t searchedBytes() const { return searchedBytes_; }

 private:
  // Lines laid out together: whole paragraphs, or lines of one paragraph ending where the next
  // line starts.
  struct Piece {
    size_t start = 0;  // bytes of the text
    size_t end = 0;    // a paragraph's end (its line break is in neither piece), or a line start
    // The text laid out for it runs on past `end` when the piece ends at a line start: the
    // layout's lines from `end` on belong to the next piece.
    size_t laidOutEnd = 0;
    double height = 0;
    double width = 0;
    bool endsAtLineStart() const { return laidOutEnd > end; }
  };
  // How long a stretch of text looks before it is laid out.
  struct Extent {
    double ems = 0;     // its characters' width in font sizes, as far as a guess goes
    size_t breaks = 0;  // line breaks inside
  };
  struct Section {
    size_t start = 0;  // bytes of the text; a line break between two sections is in neither
    size_t end = 0;
    Extent extent;
    std::vector<Piece> pieces;  // laid out from `start` on
    size_t laidTo = 0;          // where the pieces end
    Extent laidExtent;
    double laidHeight = 0;
    bool laidOut() const { return laidTo == end && !pieces.empty(); }
  };

  void split();
  // The last line break in [from, to], or npos.
  size_t lastBreak(size_t from, size_t to);
  static size_t cutPoint(std::string_view text, size_t from, size_t to);
  static Extent extentOf(std::string_view text);
  // Lays out the next piece of the section.
  void layOutPiece(Section& section);
  // The estimated height of what the section has not laid out.
  double restEstimate(const Section& section) const;
  double heightOf(const Section& section) const {
    return section.laidHeight + (section.laidOut() ? 0 : restEstimate(section));
  }
  AttributedString textOf(size_t start, size_t end) const;
  template <class Fn>
  void forEachIn(double top, double bottom, Fn fn);

  std::string text_;
  std::vector<TextSpan> spans_;
  Font font_ = Font::systemFontOfSize(12);
  TextAlignment alignment_ = TextAlignment::Natural;
  Color color_ = Color::blackColor();
  double width_ = 1;
  std::vector<Section> sections_{Section{}};
  size_t searchedBytes_ = 0;
};

}  // namespace detail
}  // namespace ui
