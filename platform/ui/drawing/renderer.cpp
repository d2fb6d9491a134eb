#include "platform/ui/drawing/renderer.h"

#include <fstream>

#include "platform/base/log_sink.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/image_context.h"
#include "platform/ui/views/layer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_animation.h"

namespace ui {
namespace {

// Below this alpha a view is not drawn (nor hit-tested).
constexpr double kInvisibleAlpha = 0.01;

// Moves the context from the parent's coordinates into a box of `size` centred at `center`,
// transformed about its centre, whose own coordinates start at `origin`.
void enter(GraphicsContext& ctx, Point center, const AffineTransform& transform, Size size,
           Point origin) {
  ctx.translate(center.x, center.y);
  if (!transform.isIdentity()) ctx.concat(transform);
  ctx.translate(-size.width / 2 - origin.x, -size.height / 2 - origin.y);
}

void drawLayer(GraphicsContext& ctx, const Layer& layer) {
  if (layer.isHidden() || layer.opacity() < kInvisibleAlpha) return;
  Rect f = layer.frame();
  Rect b(Point{}, f.size);
  ctx.save();
  enter(ctx, f.center(), layer.transform(), f.size, Point{});
  bool group = layer.opacity() < 1;
  if (group) ctx.beginTransparencyLayer();
  ctx.fillRect(b, layer.backgroundColor(), layer.cornerRadius());
  if (layer.masksToBounds()) ctx.clipToRect(b, layer.cornerRadius());
  for (const auto& sub : layer.sublayers()) drawLayer(ctx, *sub);
  ctx.strokeRect(b, layer.borderColor(), layer.borderWidth(), layer.cornerRadius());
  if (group) ctx.endTransparencyLayer(layer.opacity());
  ctx.restore();
}

void drawView(GraphicsContext& ctx, const View& view, bool isRoot) {
  // Animations in flight change what is drawn, not the view.
  ViewPresentation shown = presentationOf(view);
  if (view.isHidden() || shown.alpha < kInvisibleAlpha) return;
  const Layer& layer = view.layer();
  Rect b = shown.bounds;
  ctx.save();
  if (isRoot) {
    ctx.translate(-b.origin.x, -b.origin.y);
  } else {
    enter(ctx, shown.center, shown.transform, b.size, b.origin);
  }
  bool group = shown.alpha < 1;
  if (group) ctx.beginTransparencyLayer();
  ctx.fillRect(b, shown.backgroundColor, layer.cornerRadius());
  if (view.clipsToBounds()) ctx.clipToRect(b, layer.cornerRadius());
  view.drawRect(ctx, b);
  for (const auto& sub : view.subviews()) drawView(ctx, *sub, false);
  for (const auto& sub : layer.sublayers()) drawLayer(ctx, *sub);
  ctx.strokeRect(b, layer.borderColor(), layer.borderWidth(), layer.cornerRadius());
  if (group) ctx.endTransparencyLayer(shown.alpha);
  ctx.restore();
}

}  // namespace

std::shared_ptr<Image> Renderer::renderView(View& root, double scale) {
  root.layoutIfNeeded();
  ImageContext canvas(root.bounds().size, false, scale);
  drawView(canvas.context(), root, true);
  return canvas.makeImage();
}

bool Renderer::writePNG(View& root, const std::string& path, double scale) {
  std::shared_ptr<Image> image = renderView(root, scale);
  std::vector<uint8_t> png = image ? image->pngData() : std::vector<uint8_t>();
  if (png.empty()) {
    base::logWarning("renderer: nothing to write to " + path);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    base::logWarning("renderer: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ui
