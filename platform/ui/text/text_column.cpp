#include "platform/ui/text/text_column.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_engine.h"

namespace ui::detail {
namespace {

// A piece holds at most this many bytes; a paragraph longer than that is cut at a space near
// the end of a piece, else between two characters.
constexpr size_t kPieceBytes = 4096;
// A text up to this long is always measured whole: it costs little, and its height is exact.
constexpr size_t kExactBytes = 4 * kPieceBytes;
// An unmeasured piece's characters are taken to be this wide, as a share of the font size.
constexpr double kAverageAdvance = 0.8;

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

TextBlock blockOf(const AttributedString& text, const Font& font, TextAlignment alignment,
                  double width) {
  TextBlock block;
  block.text = &text;
  block.font = font;
  block.alignment = alignment;
  block.width = width;
  return block;
}

}  // namespace

void TextColumn::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  split();
}

void TextColumn::setStyle(const Font& font, TextAlignment alignment, double width) {
  if (font == font_ && alignment == alignment_ && width == width_) return;
  font_ = font;
  alignment_ = alignment;
  width_ = width;
  for (Piece& piece : pieces_) piece.measured = false;
}

void TextColumn::split() {
  pieces_.clear();
  std::string_view text = text_;
  size_t start = 0;
  while (text.size() - start > kPieceBytes) {
    size_t limit = start + kPieceBytes;
    size_t newline = text.rfind('\n', limit);
    if (newline != std::string_view::npos && newline >= start) {
      pieces_.push_back(Piece{start, newline});
      start = newline + 1;
      continue;
    }
    size_t space = text.rfind(' ', limit - 1);
    size_t cut =
        space != std::string_view::npos && space > start + kPieceBytes / 2 ? space + 1 : limit;
    while (cut > start + 1 && isContinuation(text[cut])) --cut;
    pieces_.push_back(Piece{start, cut});
    start = cut;
  }
  pieces_.push_back(Piece{start, text.size()});
}

double TextColumn::estimate(const Piece& piece) const {
  double perLine = std::max(1.0, width_ / (kAverageAdvance * font_.pointSize()));
  // Bytes of CJK text are three a character, of Latin one; two is between.
  double characters = static_cast<double>(piece.end - piece.start) / 2;
  return std::max(1.0, std::ceil(characters / perLine)) * font_.lineHeight();
}

void TextColumn::measurePiece(Piece& piece) {
  if (piece.measured) return;
  AttributedString text(std::string_view(text_).substr(piece.start, piece.end - piece.start));
  double height = TextEngine::shared().measure(blockOf(text, font_, alignment_, width_)).height;
  piece.height = std::max(height, font_.lineHeight());
  piece.measured = true;
}

double TextColumn::height() const {
  double sum = 0;
  for (const Piece& piece : pieces_) sum += piece.measured ? piece.height : estimate(piece);
  return sum;
}

size_t TextColumn::measuredPieces() const {
  return static_cast<size_t>(
      std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.measured; }));
}

template <class Fn>
void TextColumn::forEachIn(double top, double bottom, Fn fn) {
  double y = 0;
  for (Piece& piece : pieces_) {
    if (y >= bottom) return;
    double below = y + (piece.measured ? piece.height : estimate(piece));
    if (below > top) {
      measurePiece(piece);
      fn(piece, y);
      below = y + piece.height;
    }
    y = below;
  }
}

void TextColumn::measure(double top, double bottom) {
  if (text_.size() <= kExactBytes) {
    for (Piece& piece : pieces_) measurePiece(piece);
    return;
  }
  forEachIn(top, bottom, [](Piece&, double) {});
}

void TextColumn::draw(GraphicsContext& context, Point origin, double top, double bottom,
                      const Color& color) {
  forEachIn(top, bottom, [&](Piece& piece, double y) {
    if (piece.end == piece.start) return;
    AttributedString text(std::string_view(text_).substr(piece.start, piece.end - piece.start));
    TextBlock block = blockOf(text, font_, alignment_, width_);
    block.color = color;
    context.drawText(block, Point{origin.x, origin.y + y});
  });
}

Rect TextColumn::caretRect(size_t byteIndex) {
  byteIndex = std::min(byteIndex, text_.size());
  double y = 0;
  for (Piece& piece : pieces_) {
    bool last = &piece == &pieces_.back();
    if (byteIndex <= piece.end || last) {
      measurePiece(piece);
      AttributedString text(std::string_view(text_).substr(piece.start, piece.end - piece.start));
      Rect c = TextEngine::shared().caretRect(blockOf(text, font_, alignment_, width_),
                                              byteIndex - std::min(byteIndex, piece.start));
      return Rect(c.minX(), y + c.minY(), 0, c.height());
    }
    y += piece.measured ? piece.height : estimate(piece);
  }
  return Rect();
}

}  // namespace ui::detail
