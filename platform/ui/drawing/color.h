// A colour: red, green, blue and alpha between 0 and 1, or a pattern that tiles an image.
// A plain value; thread-compatible. The default colour is clear.
#pragma once

#include <memory>

namespace ui {

class Image;

class Color {
 public:
  Color() = default;
  // Components are clamped to [0, 1].
  Color(double red, double green, double blue, double alpha = 1.0);

  static Color colorWithRed(double red, double green, double blue, double alpha) {
    return Color(red, green, blue, alpha);
  }
  static Color colorWithWhite(double white, double alpha) {
    return Color(white, white, white, alpha);
  }
  // Tiles `image` at its point size. A null image gives clear.
  static Color colorWithPatternImage(std::shared_ptr<Image> image);

  static Color clearColor() { return Color(); }
  static Color blackColor() { return Color(0, 0, 0); }
  static Color whiteColor() { return Color(1, 1, 1); }
  static Color darkGrayColor() { return colorWithWhite(1.0 / 3, 1); }
  static Color grayColor() { return colorWithWhite(0.5, 1); }
  static Color lightGrayColor() { return colorWithWhite(2.0 / 3, 1); }
  static Color redColor() { return Color(1, 0, 0); }
  static Color greenColor() { return Color(0, 1, 0); }
  static Color blueColor() { return Color(0, 0, 1); }
  static Color yellowColor() { return Color(1, 1, 0); }
  static Color orangeColor() { return Color(1, 0.5, 0); }
  // The toolkit's blue: the default tint of views and the colour of alert buttons.
  static Color systemBlueColor() { return Color(0, 122 / 255.0, 1); }

  // The same colour (or pattern) with the alpha replaced.
  Color colorWithAlphaComponent(double alpha) const;

  double red() const { return r_; }
  double green() const { return g_; }
  double blue() const { return b_; }
  double alpha() const { return a_; }
  // The tiled image of a pattern colour, else null.
  const std::shared_ptr<Image>& patternImage() const { return pattern_; }

  // True when nothing would be drawn.
  bool isClear() const { return a_ <= 0; }

  bool operator==(const Color& other) const;

 private:
  double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
  std::shared_ptr<Image> pattern_;
};

}  // namespace ui
