// The one place text is laid out: a pango context on the system font (Noto Sans CJK SC, 72 dpi
// so one point is one unit, no hinting so sizes do not depend on the drawing scale). Text
// measurement, labels and the renderer all go through it, so measured and drawn text agree.
// A long text is laid out only as far as the block can show it (text_excerpt.h), and layouts
// are remembered by what they are made of, so measuring a text and drawing it, frame after
// frame, shapes it once. Internal to
// platform/ui. Thread-safe (one lock around pango).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/geometry.h"

struct _PangoContext;
struct _PangoLayout;
struct _cairo;

namespace ui::detail {

// A text to lay out and the defaults for what its attributes leave open.
struct TextBlock {
  // The text: attributed, or else plain, with `plainAttributes` (when set) over all of it. Of a
  // plain text only the part laid out is read (and made valid UTF-8), so a long plain text
  // costs what the block shows, not its length.
  const AttributedString* text = nullptr;
  std::string_view plainText;
  const TextAttributes* plainAttributes = nullptr;
  Font font;
  Color color = Color::blackColor();
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::ByWordWrapping;
  // False: one line per paragraph, never wrapped.
  bool wraps = true;
  // Wrapping width (and the box alignment works in); < 0 is unbounded.
  double width = -1;
  // When >= 0, the width of the box lines are aligned in when drawn, if not `width`: a text
  // wrapped at the widest a line may be and shown in a box as wide as its widest line.
  double alignmentWidth = -1;
  // Lines below this height are dropped (at least one line stays); < 0 is unbounded.
  double maxHeight = -1;
  // At most this many lines; 0 is unlimited.
  int numberOfLines = 0;
  // Multiplies every font size (labels shrinking their text to fit).
  double fontScale = 1;
  // Every run in `color`, without backgrounds: a text's shadow.
  bool colorOnly = false;

  bool isEmpty() const { return text ? text->length() == 0 : plainText.empty(); }
};

// A line of a laid-out block: the byte of the block's text it starts at, where its box ends
// (from the first line's top) and how wide it is.
struct LineBox {
  size_t start = 0;
  double bottom = 0;
  double width = 0;
};

struct FontMetrics {
  double ascent = 0;
  double descent = 0;
  double leading = 0;
};

class TextEngine {
 public:
  static TextEngine& shared();

  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The part of the block's text a layout of it takes in (all of a short text): what decides
  // how it looks, at the cost of what it shows.
  static std::string shownText(const TextBlock& block);
  // The size the block's lines need.
  Size measure(const TextBlock& block);
  // The block's lines, top to bottom (all of them: its height and line limits aside).
  std::vector<LineBox> lines(const TextBlock& block);
  // Where the caret stands before the byte at `byteIndex` (a zero-width rectangle as high as
  // its line), relative to the first line's top left. An empty text has one empty line. A
  // plain text's byte offsets are those of its valid UTF-8.
  Rect caretRect(const TextBlock& block, size_t byteIndex);
  // Draws the block with its first line's top left at `origin` (cairo user space, points), each
  // line aligned in `alignmentWidth` where the block sets one.
  void draw(_cairo* cr, const TextBlock& block, Point origin);
  FontMetrics metrics(const Font& font);
  // The family pango actually uses for the system font.
  std::string resolvedFamily();
  // Bytes of text the latest layout took in: a block lays out no more of a long text than it
  // can show (for tests).
  size_t lastLaidOutBytes();
  // Layouts made so far; a block set up as a recent one reuses its layout (for tests).
  size_t layoutsMade();

  static constexpr const char* kSystemFamily = "Noto Sans CJK SC";

 private:
  TextEngine();

  struct Layout;
  struct Laid;
  Laid layoutLocked(const TextBlock& block);

  std::mutex mu_;
  _PangoContext* context_ = nullptr;
  std::map<std::pair<double, bool>, FontMetrics> metrics_;
  size_t lastLaidOutBytes_ = 0;
  size_t layoutsMade_ = 0;
  // What a layout was made of: a block equal in all of it makes the same layout.
  struct Remembered {
    std::string shown;
    std::optional<AttributedString> attributed;
    std::optional<TextAttributes> plainAttributes;
    Font font;
    Color color;
    TextAlignment alignment;
    LineBreakMode lineBreakMode;
    bool wraps;
    double width;
    double maxHeight;
    int numberOfLines;
    double fontScale;
    bool colorOnly;
    std::shared_ptr<Layout> layout;

    Remembered(const TextBlock& block, std::string_view shownText);
    bool matches(const TextBlock& block, std::string_view shownText) const;
    static uint64_t keyOf(const TextBlock& block, std::string_view shownText);
  };

  // Layouts made lately, by Remembered::keyOf (labels lay theirs out at every drawing).
  std::unordered_map<uint64_t, Remembered> remembered_;
  size_t rememberedTextBytes_ = 0;
};

}  // namespace ui::detail
