// A long text laid out in pieces of a few kilobytes (whole paragraphs where they fit), so it
// costs what is on screen: a piece is laid out when it is first shown or asked about, and until
// then counts with an estimate of its height. A text of up to 16 KiB is one piece, laid out
// exactly as one block; a longer paragraph is cut after a sentence where it can be. Internal to
// platform/ui. Main thread only.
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

  // The height of all the lines: measured pieces as they are, the others estimated.
  double height() const;
  // The widest line measured, or the whole width while a piece is not measured.
  double width() const;
  // Lays out the pieces that reach into [top, bottom) (from the column's top), so height()
  // counts them exactly; a text of one piece is laid out whole. Gives how much the height
  // above `anchor` changed (pieces ending at or above it).
  double measure(double top, double bottom, double anchor = 0);
  // Draws the pieces that reach into [top, bottom), the column's top left at `origin`.
  void draw(GraphicsContext& context, Point origin, double top, double bottom);
  // Where the caret stands before byte `byteIndex`, from the column's top left (zero width).
  Rect caretRect(size_t byteIndex);

  // Pieces laid out so far (for tests).
  size_t measuredPieces() const;
  size_t pieceCount() const { return pieces_.size(); }

 private:
  struct Piece {
    size_t start = 0;  // bytes of the text; a line break between two pieces is in neither
    size_t end = 0;
    double height = 0;
    double width = 0;
    bool measured = false;
    // Of an unmeasured piece: its characters' width in font sizes, as far as a guess goes.
    double ems = 0;
    size_t breaks = 0;  // line breaks inside
  };

  void split();
  static size_t cutPoint(std::string_view text, size_t from, size_t to);
  void measurePiece(Piece& piece);
  double estimate(const Piece& piece) const;
  double heightOf(const Piece& piece) const {
    return piece.measured ? piece.height : estimate(piece);
  }
  AttributedString pieceText(const Piece& piece) const;
  template <class Fn>
  void forEachIn(double top, double bottom, Fn fn);

  std::string text_;
  std::vector<TextSpan> spans_;
  Font font_ = Font::systemFontOfSize(12);
  TextAlignment alignment_ = TextAlignment::Natural;
  Color color_ = Color::blackColor();
  double width_ = 1;
  std::vector<Piece> pieces_{Piece{}};
};

}  // namespace detail
}  // namespace ui
