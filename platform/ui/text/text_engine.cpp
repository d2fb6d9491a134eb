#include "platform/ui/text/text_engine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <pango/pangocairo.h>

#include "platform/base/log_sink.h"
#include "platform/base/text.h"
#include "platform/ui/text/text_excerpt.h"

namespace ui::detail {
namespace {

// Pango may round line boxes by a unit or two; a line this close to the limit still fits.
constexpr int kHeightSlack = 4;

PangoFontDescription* describe(const Font& font, double scale) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, TextEngine::kSystemFamily);
  pango_font_description_set_weight(desc, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  double size = std::max(font.pointSize() * scale, 0.5);
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  return desc;
}

guint16 channel(double v) {
  return static_cast<guint16>(std::lround(v * 65535));
}

void insert(PangoAttrList* list, PangoAttribute* attr, guint start, guint end) {
  attr->start_index = start;
  attr->end_index = end;
  pango_attr_list_insert(list, attr);
}

void insertColor(PangoAttrList* list, const Color& c, guint start, guint end) {
  insert(list, pango_attr_foreground_new(channel(c.red()), channel(c.green()), channel(c.blue())),
         start, end);
  insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(channel(c.alpha()), 1)), start,
         end);
}

PangoUnderline underlineOf(long long style) {
  switch (style & 0xFF) {
    case UnderlineStyleNone:
      return PANGO_UNDERLINE_NONE;
    case UnderlineStyleDouble:
      return PANGO_UNDERLINE_DOUBLE;
    default:
      return PANGO_UNDERLINE_SINGLE;
  }
}

PangoAlignment pangoAlignment(TextAlignment a) {
  switch (a) {
    case TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

// 1 for a direction going left-to-right, -1 right-to-left, 0 for neither.
int directionSign(PangoDirection direction) {
  switch (direction) {
    case PANGO_DIRECTION_LTR:
    case PANGO_DIRECTION_WEAK_LTR:
    case PANGO_DIRECTION_TTB_LTR:
      return 1;
    case PANGO_DIRECTION_RTL:
    case PANGO_DIRECTION_WEAK_RTL:
    case PANGO_DIRECTION_TTB_RTL:
      return -1;
    default:
      return 0;
  }
}

// How much of the room a line leaves in its layout's width pango puts before it: 0 for a line
// aligned left, 1 right, a half centred. A layout taking each paragraph's direction from its
// text swaps left and right for a paragraph going against the context's direction, as pango
// does.
double alignedShare(PangoLayout* layout, PangoLayoutLine* line) {
  PangoAlignment alignment = pango_layout_get_alignment(layout);
  if (alignment == PANGO_ALIGN_CENTER) return 0.5;
  int base = directionSign(pango_context_get_base_dir(pango_layout_get_context(layout)));
  bool swapped = pango_layout_get_auto_dir(layout) &&
                 directionSign(static_cast<PangoDirection>(line->resolved_dir)) == -base;
  return (alignment == PANGO_ALIGN_RIGHT) != swapped ? 1 : 0;
}

PangoEllipsizeMode ellipsizeOf(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::ByTruncatingHead:
      return PANGO_ELLIPSIZE_START;
    case LineBreakMode::ByTruncatingMiddle:
      return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::ByTruncatingTail:
      return PANGO_ELLIPSIZE_END;
    default:
      return PANGO_ELLIPSIZE_NONE;
  }
}

// No glyph a line shows is narrower than this share of its font size (zero-width marks aside),
// and no line is lower than its font size: what bounds the characters a block can show.
constexpr double kNarrowestAdvance = 0.15;
// A line without a width holds at most this many characters: wider than any screen at any
// font size that can be read.
constexpr size_t kLongestUnboundedLine = 1024;
// A block without a bound on its lines lays out at most this many characters.
constexpr size_t kMostCharacters = 64 * 1024;

// The attributes of each run of the block's text, in order: a plain text's one set (none when
// it has none).
template <class Fn>
void forEachRunAttributes(const TextBlock& block, Fn fn) {
  if (block.text) {
    for (const AttributedString::Run& run : block.text->runs()) fn(run.attributes);
  } else if (block.plainAttributes) {
    fn(*block.plainAttributes);
  }
}

std::string_view stringOf(const TextBlock& block) {
  return block.text ? std::string_view(block.text->string()) : block.plainText;
}

// The smallest font size in the block, as laid out.
double smallestFontSize(const TextBlock& block) {
  double smallest = block.font.pointSize();
  forEachRunAttributes(block, [&smallest](const TextAttributes& attributes) {
    if (const Font* f = attributeValue<Font>(attributes, FontAttributeName))
      smallest = std::min(smallest, f->pointSize());
  });
  return std::max(smallest * block.fontScale, 0.5);
}

// The part of the text the block can show, with room to spare: enough characters to fill its
// lines with the narrowest glyphs; from both ends where the head may be truncated away.
TextExcerpt excerptOf(const TextBlock& block, LineBreakMode mode) {
  std::string_view text = stringOf(block);
  double size = smallestFontSize(block);
  double lines = block.numberOfLines > 0 ? block.numberOfLines
                 : block.maxHeight >= 0  ? std::ceil(block.maxHeight / size) + 1
                                         : static_cast<double>(kMostCharacters);
  if (!(block.wraps && block.width >= 0)) {
    // Unwrapped lines: the start of each.
    return TextExcerpt::lineStarts(
        text, kLongestUnboundedLine,
        static_cast<size_t>(std::min(lines * kLongestUnboundedLine, double(kMostCharacters))));
  }
  double perLine = std::ceil(block.width / (kNarrowestAdvance * size)) + 8;
  size_t budget = static_cast<size_t>(std::min(perLine * lines, double(kMostCharacters)));
  bool headMayGo =
      mode == LineBreakMode::ByTruncatingHead || mode == LineBreakMode::ByTruncatingMiddle;
  return TextExcerpt::ends(text, budget, headMayGo ? budget : 0);
}

// A paragraph style on the first character styles the whole text, as on the phone's labels.
const ParagraphStyle* paragraphStyleOf(const TextBlock& block) {
  const TextAttributes* first =
      block.text ? (block.text->runs().empty() ? nullptr : &block.text->runs().front().attributes)
                 : block.plainAttributes;
  return first ? attributeValue<ParagraphStyle>(*first, ParagraphStyleAttributeName) : nullptr;
}

void insertAttributes(PangoAttrList* list, const TextAttributes& attributes, const TextBlock& block,
                      guint start, guint end) {
  if (const Font* f = attributeValue<Font>(attributes, FontAttributeName)) {
    PangoFontDescription* desc = describe(*f, block.fontScale);
    insert(list, pango_attr_font_desc_new(desc), start, end);
    pango_font_description_free(desc);
  }
  const Color* c = attributeValue<Color>(attributes, ForegroundColorAttributeName);
  if (c && !block.colorOnly) insertColor(list, *c, start, end);
  c = attributeValue<Color>(attributes, BackgroundColorAttributeName);
  if (c && !block.colorOnly) {
    insert(list,
           pango_attr_background_new(channel(c->red()), channel(c->green()), channel(c->blue())),
           start, end);
  }
  if (const long long* u = attributeValue<long long>(attributes, UnderlineStyleAttributeName)) {
    insert(list, pango_attr_underline_new(underlineOf(*u)), start, end);
  }
}

// Layouts are remembered by what they are made of, up to these many or this much text in all
// (then all are forgotten at once). An attributed text is remembered whole, so only a short one:
// no longer than a text column's longest piece (text_column.h).
constexpr size_t kRememberedLayouts = 1024;
constexpr size_t kRememberedTextBytes = 8 << 20;
constexpr size_t kRememberedAttributedBytes = 16 * 1024;

}  // namespace

// A text laid out for a block: pango's layout and the lines the block keeps of it. Made once
// for equal inputs and kept while recent.
struct TextEngine::Layout {
  PangoLayout* layout = nullptr;
  // What decides the lines kept, besides the layout's own setup.
  int heightLimit = -1;
  int numberOfLines = 0;
  PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
  // Height of the lines kept, in pango units (the whole layout when nothing was dropped).
  int visibleHeight = 0;
  // Width of the widest line kept, in pango units.
  int visibleWidth = 0;

  explicit Layout(PangoLayout* l) : layout(l) {}
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  ~Layout() { g_object_unref(layout); }
};

// A block's layout and the part of its text laid out (which maps the text's offsets).
struct TextEngine::Laid {
  TextExcerpt excerpt;
  std::shared_ptr<Layout> layout;
};

TextEngine::Remembered::Remembered(const TextBlock& block, std::string_view shownText)
    : shown(shownText),
      font(block.font),
      color(block.color),
      alignment(block.alignment),
      lineBreakMode(block.lineBreakMode),
      wraps(block.wraps),
      width(block.width),
      maxHeight(block.maxHeight),
      numberOfLines(block.numberOfLines),
      fontScale(block.fontScale),
      colorOnly(block.colorOnly) {
  if (block.text) attributed = *block.text;
  if (block.plainAttributes) plainAttributes = *block.plainAttributes;
}

bool TextEngine::Remembered::matches(const TextBlock& block, std::string_view shownText) const {
  bool sameText =
      block.text ? attributed && *attributed == *block.text : !attributed && shown == shownText;
  bool sameAttributes = block.plainAttributes
                            ? plainAttributes && *plainAttributes == *block.plainAttributes
                            : !plainAttributes;
  return sameText && sameAttributes && font == block.font && color == block.color &&
         alignment == block.alignment && lineBreakMode == block.lineBreakMode &&
         wraps == block.wraps && width == block.width && maxHeight == block.maxHeight &&
         numberOfLines == block.numberOfLines && fontScale == block.fontScale &&
         colorOnly == block.colorOnly;
}

uint64_t TextEngine::Remembered::keyOf(const TextBlock& block, std::string_view shownText) {
  uint64_t key = std::hash<std::string_view>()(shownText);
  for (double v :
       {block.font.pointSize(), block.font.isBold() ? 1.0 : 0.0, block.color.red(),
        block.color.green(), block.color.blue(), block.color.alpha(),
        static_cast<double>(block.alignment), static_cast<double>(block.lineBreakMode),
        block.wraps ? 1.0 : 0.0, block.width, block.maxHeight,
        static_cast<double>(block.numberOfLines), block.fontScale, block.colorOnly ? 1.0 : 0.0,
        block.text ? static_cast<double>(block.text->runs().size()) : -1.0}) {
    key = (key ^ std::hash<double>()(v)) * 1099511628211ULL;
  }
  return key;
}

TextEngine& TextEngine::shared() {
  static TextEngine* engine = new TextEngine;
  return *engine;
}

TextEngine::TextEngine() {
  PangoFontMap* map = pango_cairo_font_map_new();
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
  context_ = pango_font_map_create_context(map);
  g_object_unref(map);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_language(context_, pango_language_from_string("zh-cn"));
  std::string family = resolvedFamily();
  if (family != kSystemFamily) {
    base::logWarning("text: system font \"" + std::string(kSystemFamily) +
                     "\" not found, using \"" + family + "\"; run scripts/setup");
  }
}

std::string TextEngine::resolvedFamily() {
  std::lock_guard<std::mutex> lock(mu_);
  PangoFontDescription* desc = describe(Font(), 1);
  PangoFont* font = pango_context_load_font(context_, desc);
  pango_font_description_free(desc);
  if (!font) return "";
  PangoFontDescription* got = pango_font_describe(font);
  const char* family = pango_font_description_get_family(got);
  std::string out = family ? family : "";
  pango_font_description_free(got);
  g_object_unref(font);
  return out;
}

TextEngine::Laid TextEngine::layoutLocked(const TextBlock& block) {
  TextAlignment alignment = block.alignment;
  LineBreakMode mode = block.lineBreakMode;
  double spacing = 0;
  if (const ParagraphStyle* p = paragraphStyleOf(block)) {
    spacing = p->lineSpacing;
    mode = p->lineBreakMode;
    if (p->alignment != TextAlignment::Natural) alignment = p->alignment;
  }

  Laid out{excerptOf(block, mode), nullptr};
  const TextExcerpt& shown = out.excerpt;
  lastLaidOutBytes_ = shown.text().size();
  bool rememberable = block.text ? block.text->string().size() <= kRememberedAttributedBytes
                                 : shown.text().size() <= kRememberedTextBytes;
  uint64_t key = rememberable ? Remembered::keyOf(block, shown.text()) : 0;
  if (rememberable) {
    auto found = remembered_.find(key);
    if (found != remembered_.end() && found->second.matches(block, shown.text())) {
      out.layout = found->second.layout;
      return out;
    }
  }
  PangoLayout* layout = pango_layout_new(context_);
  // An attributed string is valid UTF-8 already; of a plain text, only what is shown is checked.
  if (block.text || base::isValidUtf8(shown.text())) {
    pango_layout_set_text(layout, shown.text().data(), static_cast<int>(shown.text().size()));
  } else {
    std::string valid = base::sanitizeUtf8(shown.text());
    pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
  }

  PangoFontDescription* base = describe(block.font, block.fontScale);
  pango_layout_set_font_description(layout, base);
  pango_font_description_free(base);

  PangoAttrList* list = pango_attr_list_new();
  insertColor(list, block.color, 0, G_MAXUINT);
  if (block.text) {
    const AttributedString& text = *block.text;
    // Finding a byte offset walks the text, so the common run to the end does without it.
    auto byteOffset = [&text](size_t index) {
      return index >= text.length() ? text.string().size() : text.utf8Offset(index);
    };
    for (const AttributedString::Run& run : text.runs()) {
      guint start = static_cast<guint>(shown.offsetOf(byteOffset(run.range.location)));
      guint end = static_cast<guint>(shown.offsetOf(byteOffset(run.range.end())));
      if (start < end) insertAttributes(list, run.attributes, block, start, end);
    }
  } else if (block.plainAttributes) {
    insertAttributes(list, *block.plainAttributes, block, 0, G_MAXUINT);
  }
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);

  pango_layout_set_spacing(layout, static_cast<int>(std::lround(spacing * PANGO_SCALE)));
  pango_layout_set_alignment(layout, pangoAlignment(alignment));
  pango_layout_set_justify(layout, alignment == TextAlignment::Justified);

  bool bounded = block.wraps && block.width >= 0;
  if (bounded) {
    pango_layout_set_width(layout, static_cast<int>(std::lround(block.width * PANGO_SCALE)));
    pango_layout_set_wrap(
        layout, mode == LineBreakMode::ByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  }

  auto made = std::make_shared<Layout>(layout);
  made->heightLimit =
      block.maxHeight >= 0 ? static_cast<int>(std::lround(block.maxHeight * PANGO_SCALE)) : -1;
  made->numberOfLines = block.numberOfLines;
  made->ellipsize = bounded ? ellipsizeOf(mode) : PANGO_ELLIPSIZE_NONE;

  // Keep the first numberOfLines lines that fit in the height limit (at least one).
  int limit = made->heightLimit;
  int kept = 0, keptBottom = 0, keptWidth = 0, lines = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    int bottom = logical.y + logical.height;
    ++lines;
    bool withinCount = block.numberOfLines <= 0 || kept < block.numberOfLines;
    bool withinHeight = limit < 0 || bottom <= limit + kHeightSlack || kept == 0;
    if (withinCount && withinHeight && kept == lines - 1) {
      ++kept;
      keptBottom = bottom;
      keptWidth = std::max(keptWidth, logical.width);
    }
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);

  PangoRectangle whole;
  pango_layout_get_extents(layout, nullptr, &whole);
  made->visibleHeight = whole.height;
  made->visibleWidth = whole.width;
  if (kept < lines) {
    made->visibleHeight = keptBottom;
    made->visibleWidth = keptWidth;
    if (made->ellipsize != PANGO_ELLIPSIZE_NONE) {
      pango_layout_set_ellipsize(layout, made->ellipsize);
      pango_layout_set_height(layout, keptBottom + kHeightSlack);
    }
  }
  ++layoutsMade_;
  if (rememberable) {
    if (remembered_.size() >= kRememberedLayouts ||
        rememberedTextBytes_ + shown.text().size() > kRememberedTextBytes) {
      remembered_.clear();
      rememberedTextBytes_ = 0;
    }
    Remembered entry(block, shown.text());
    entry.layout = made;
    rememberedTextBytes_ += shown.text().size();
    remembered_.insert_or_assign(key, std::move(entry));
  }
  out.layout = std::move(made);
  return out;
}

std::string TextEngine::shownText(const TextBlock& block) {
  const ParagraphStyle* style = paragraphStyleOf(block);
  return excerptOf(block, style ? style->lineBreakMode : block.lineBreakMode).text();
}

Size TextEngine::measure(const TextBlock& block) {
  std::lock_guard<std::mutex> lock(mu_);
  Laid laid = layoutLocked(block);
  const Layout& layout = *laid.layout;
  PangoRectangle logical;
  pango_layout_get_extents(layout.layout, nullptr, &logical);
  int height = std::min(logical.height, layout.visibleHeight);
  int width = std::min(logical.width, layout.visibleWidth);
  if (block.isEmpty()) return Size{0, 0};
  return Size{static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
}

std::vector<LineBox> TextEngine::lines(const TextBlock& block) {
  std::lock_guard<std::mutex> lock(mu_);
  Laid laid = layoutLocked(block);
  const TextExcerpt& shown = laid.excerpt;
  size_t length = stringOf(block).size();
  // The first byte of the text that the layout has at `index` or after.
  auto original = [&shown, length](size_t index) {
    size_t low = 0, high = length;
    while (low < high) {
      size_t middle = low + (high - low) / 2;
      if (shown.offsetOf(middle) < index) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  };
  std::vector<LineBox> out;
  PangoLayoutIter* iter = pango_layout_get_iter(laid.layout->layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    out.push_back(LineBox{original(static_cast<size_t>(line->start_index)),
                          static_cast<double>(logical.y + logical.height) / PANGO_SCALE,
                          static_cast<double>(logical.width) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return out;
}

Rect TextEngine::caretRect(const TextBlock& block, size_t byteIndex) {
  std::lock_guard<std::mutex> lock(mu_);
  Laid laid = layoutLocked(block);
  PangoRectangle strong;
  pango_layout_get_cursor_pos(laid.layout->layout,
                              static_cast<int>(laid.excerpt.offsetOf(byteIndex)), &strong, nullptr);
  return Rect(static_cast<double>(strong.x) / PANGO_SCALE,
              static_cast<double>(strong.y) / PANGO_SCALE, 0,
              static_cast<double>(strong.height) / PANGO_SCALE);
}

void TextEngine::draw(_cairo* cr, const TextBlock& block, Point origin) {
  if (block.isEmpty()) return;
  std::lock_guard<std::mutex> lock(mu_);
  Laid laid = layoutLocked(block);
  const Layout& layout = *laid.layout;
  cairo_save(cr);
  PangoRectangle logical;
  pango_layout_get_extents(layout.layout, nullptr, &logical);
  if (layout.visibleHeight < logical.height) {
    double w = block.width >= 0 ? block.width : static_cast<double>(logical.width) / PANGO_SCALE;
    cairo_rectangle(cr, origin.x, origin.y, std::max(w, 1.0) + 1,
                    static_cast<double>(layout.visibleHeight) / PANGO_SCALE);
    cairo_clip(cr);
  }
  double slack = block.width >= 0 && block.alignmentWidth >= 0 && block.wraps
                     ? block.width - block.alignmentWidth
                     : 0;
  if (slack == 0) {
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout.layout);
  } else {
    // Line by line, as pango draws a layout, each moved by what its alignment gives it of the
    // width the box lacks.
    PangoLayoutIter* iter = pango_layout_get_iter(layout.layout);
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(iter, nullptr, &logical);
      double x =
          static_cast<double>(logical.x) / PANGO_SCALE - slack * alignedShare(layout.layout, line);
      double baseline = static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
      cairo_move_to(cr, origin.x + x, origin.y + baseline);
      pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
  }
  cairo_restore(cr);
}

size_t TextEngine::lastLaidOutBytes() {
  std::lock_guard<std::mutex> lock(mu_);
  return lastLaidOutBytes_;
}

size_t TextEngine::layoutsMade() {
  std::lock_guard<std::mutex> lock(mu_);
  return layoutsMade_;
}

FontMetrics TextEngine::metrics(const Font& font) {
  std::lock_guard<std::mutex> lock(mu_);
  auto key = std::make_pair(font.pointSize(), font.isBold());
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  PangoFontDescription* desc = describe(font, 1);
  PangoFontMetrics* m = pango_context_get_metrics(context_, desc, nullptr);
  pango_font_description_free(desc);
  FontMetrics out;
  out.ascent = static_cast<double>(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
  out.descent = static_cast<double>(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
  double height = static_cast<double>(pango_font_metrics_get_height(m)) / PANGO_SCALE;
  out.leading = std::max(0.0, height - out.ascent - out.descent);
  pango_font_metrics_unref(m);
  metrics_[key] = out;
  return out;
}

}  // namespace ui::detail
