// A long text in one paragraph, with no line break, of 1, 4 and 16 MiB: the main thread's CPU
// for an editable text view given it and shown its end (the caret there), for a character typed
// there and its frame drawn, and for laying the whole text out piece by piece. Each should grow
// with the text's length and no faster.
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "platform/base/run_loop.h"
#include "platform/base/text.h"
#include "platform/driving/base/thread_usage.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_column.h"
#include "platform/ui/text/text_view.h"

namespace {

using base::driving::threadCpuSeconds;

// Numbered, so that no two pieces are the same text and none is laid out from memory.
std::string paragraphOf(size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i)
    text += "第" + std::to_string(i) + "句周末一起去爬山吧 hiking ";
  return text;
}

// Gives the view the text, scrolls to its end and puts the caret there, as typing at the end
// of a long note does.
double showEnd(const std::string& text) {
  double start = threadCpuSeconds();
  auto view = std::make_shared<ui::TextView>(ui::Rect{0, 0, 320, 400});
  view->setText(text);
  view->setContentOffset(ui::Point{0, view->contentSize().height - 400});
  view->scrollRangeToVisible(ui::Range{base::utf16Length(text), 0});
  return threadCpuSeconds() - start;
}

// Types at the end of the text in an editable view being edited, drawing a frame after each
// character; gives the CPU seconds of one.
double typeAtEnd(const std::string& text) {
  constexpr int kCharacters = 10;
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  auto view = std::make_shared<ui::TextView>(ui::Rect{0, 0, 320, 400});
  window->addSubview(view);
  view->setText(text);
  view->becomeFirstResponder();
  view->scrollRangeToVisible(view->selectedRange());
  ui::Renderer::renderView(*view, 1);
  double start = threadCpuSeconds();
  for (int i = 0; i < kCharacters; ++i) {
    view->insertText("好");
    ui::Renderer::renderView(*view, 1);
  }
  return (threadCpuSeconds() - start) / kCharacters;
}

// Gives the CPU seconds, and the column's height and pieces laid out.
double layOutWhole(const std::string& text, double& height, size_t& pieces) {
  double start = threadCpuSeconds();
  ui::detail::TextColumn column;
  column.setStyle(ui::Font::systemFontOfSize(12), ui::TextAlignment::Natural, 300);
  column.setText(text);
  column.measure(0, std::numeric_limits<double>::infinity());
  double spent = threadCpuSeconds() - start;
  height = column.height();
  pieces = column.measuredPieces();
  return spent;
}

}  // namespace

int main() {
  base::RunLoop::main().bindToCurrentThread();
  for (size_t mebibytes : {1, 4, 16}) {
    std::string text = paragraphOf(mebibytes << 20);
    double end = showEnd(text);
    double typed = typeAtEnd(text);
    double height = 0;
    size_t pieces = 0;
    double whole = layOutWhole(text, height, pieces);
    std::printf(
        "%2zu MiB  end shown %6.3f s  a character typed there %6.3f s  laid out whole %6.3f s "
        "(%.3f s a MiB; %zu pieces, %.0f points high), CPU\n",
        mebibytes, end, typed, whole, whole / static_cast<double>(mebibytes), pieces, height);
  }
  return 0;
}
