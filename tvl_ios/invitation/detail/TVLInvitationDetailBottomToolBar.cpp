/*
 * Builds the detail screen's three-button bar in code and repaints it from the state word.
 * TVLInvitationDetailBottomToolBarFromNib creates the buttons, the three hairline views and their
 * constraints. It then calls awakeFromNib to thin the hairlines and setInvitationDetailState(0) to
 * paint the sign-up look. Each later state change goes through setInvitationDetailState, which
 * stores the word and repaints. layoutSubviews places everything by thirds of the width, and every
 * button tap passes through toolBarClick, which turns the tag back into an index for the delegate.
 */
#include "tvl_ios/invitation/detail/TVLInvitationDetailBottomToolBar.h"

#include <string>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailState.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Palette for the painting code: red marks an available action, grey a finished or closed step,
// and green the phone button.
ui::Color red() {
  return rgbColor(251, 94, 94);
}
ui::Color dark() {
  return rgbColor(43, 43, 54);
}
ui::Color grey() {
  return rgbColor(210, 210, 210);
}
ui::Color green() {
  return rgbColor(70, 198, 169);
}

// Sets title, title colour, background and image together, so a repaint keeps nothing of the
// previous state's look. Passing no image removes an earlier phone icon from both the normal and
// the highlighted state.
void paint(ui::Button& button, const std::optional<std::string>& title, const ui::Color& text,
           const ui::Color& background, std::shared_ptr<ui::Image> image = nullptr) {
  button.setTitle(title, ui::ControlStateNormal);
  button.setTitleColor(text, ui::ControlStateNormal);
  button.setBackgroundColor(background);
  button.setImage(image, ui::ControlStateNormal);
  button.setImage(image, ui::ControlStateHighlighted);
}

}  // namespace

void TVLInvitationDetailBottomToolBar::awakeFromNib() {
  // One device pixel in points, e.g. 0.5 on a 2x screen, so the lines stay a hairline at any
  // scale.
  double pixel = 1 / ui::Screen::mainScreen().scale();
  bottomLineHeigth->setConstant(pixel);
  shuLineWidth->setConstant(pixel);
  shuLine2Width->setConstant(pixel);
}

void TVLInvitationDetailBottomToolBar::setInvitationDetailState(unsigned long state) {
  invitationDetailState_ = state;
  configViewState();
}

void TVLInvitationDetailBottomToolBar::configViewState() {
  unsigned long state = invitationDetailState_;
  // The launcher gets three red actions with both separators shown.
  if (TVLDetailStateIsLauncher(state)) {
    paint(*button1st, "评论", ui::Color::whiteColor(), red());
    paint(*button2nd, "编辑约会", ui::Color::whiteColor(), red());
    paint(*button3rd, "报名管理", ui::Color::whiteColor(), red());
    shuline1->setHidden(false);
    shuline2->setHidden(false);
    return;
  }
  // For participants the left button keeps the title set at creation and is only recoloured; the
  // right separator is hidden for every participant state.
  button1st->setTitleColor(dark(), ui::ControlStateNormal);
  button1st->setBackgroundColor(ui::Color::whiteColor());
  shuline2->setHidden(true);
  auto phone = ui::Image::imageNamed("greenPhone");
  switch (state) {
    case kTVLDetailStateSignUp:
    case kTVLDetailStateGuaranteeSignUp:
      paint(*button2nd, "私聊", dark(), ui::Color::whiteColor());
      paint(*button3rd, "报名", ui::Color::whiteColor(), red());
      shuline1->setHidden(false);
      break;
    case kTVLDetailStateSignedUp:
      paint(*button2nd, "私聊", dark(), ui::Color::whiteColor());
      paint(*button3rd, "已报名", ui::Color::whiteColor(), grey());
      shuline1->setHidden(false);
      break;
    case kTVLDetailStateConfirmed:
      // Once the invitation is confirmed or ended, the middle button becomes a green phone button
      // with no title, so its separator is hidden too.
      paint(*button2nd, std::nullopt, dark(), green(), phone);
      paint(*button3rd, "已确认", ui::Color::whiteColor(), grey());
      shuline1->setHidden(true);
      break;
    case kTVLDetailStateEnded:
      paint(*button2nd, std::nullopt, dark(), green(), phone);
      paint(*button3rd, "约会评价", ui::Color::whiteColor(), red());
      shuline1->setHidden(true);
      break;
    case kTVLDetailStateClosed:
      paint(*button2nd, "私聊", dark(), ui::Color::whiteColor());
      paint(*button3rd, "已关闭", ui::Color::whiteColor(), grey());
      shuline1->setHidden(false);
      break;
    // An unlisted participant word leaves the middle and right buttons as they were last painted.
    default:
      break;
  }
}

void TVLInvitationDetailBottomToolBar::toolBarClick(const std::shared_ptr<ui::Button>& sender) {
  // A null sender reads as tag 0 and is dropped. Only tags kButtonTagBase to kButtonTagBase + 2
  // pass, giving indexes 0 to 2; e.g. tag 1010121 gives 1. The delegate is held weakly, so a
  // released delegate simply gets no call.
  long tag = sender ? sender->tag() : 0;
  if (tag <= kButtonTagBase - 1 || tag >= kButtonTagBase + 3) return;
  if (auto target = delegate()) target->bottomToolBar(*this, tag - kButtonTagBase);
}

void TVLInvitationDetailBottomToolBar::layoutSubviews() {
  ui::View::layoutSubviews();
  ui::Size size = bounds().size;
  double third = size.width / 3;
  double lineWidth = shuLineWidth->constant();
  button1st->setFrame(ui::Rect(0, 0, third, size.height));
  button2nd->setFrame(ui::Rect(third, 0, third, size.height));
  // The right button takes the width minus two thirds, so the row ends exactly at the bar's edge.
  button3rd->setFrame(ui::Rect(2 * third, 0, size.width - 2 * third, size.height));
  topLine->setFrame(ui::Rect(0, 0, size.width, bottomLineHeigth->constant()));
  // Separators are centred on the button borders and inset 10 points at top and bottom, with the
  // widths that awakeFromNib put into the constraints.
  shuline1->setFrame(ui::Rect(third - lineWidth / 2, 10, lineWidth, size.height - 20));
  shuline2->setFrame(ui::Rect(2 * third - shuLine2Width->constant() / 2, 10,
                              shuLine2Width->constant(), size.height - 20));
  // The lines are brought to the front so the buttons' backgrounds never cover them.
  bringSubviewToFront(topLine);
  bringSubviewToFront(shuline1);
  bringSubviewToFront(shuline2);
}

std::shared_ptr<TVLInvitationDetailBottomToolBar> TVLInvitationDetailBottomToolBarFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto bar = std::make_shared<TVLInvitationDetailBottomToolBar>(
      ui::Rect(0, 0, width, TVLInvitationDetailBottomToolBar::kHeight));
  bar->setBackgroundColor(ui::Color::whiteColor());
  // Pointers to the three outlet fields let one loop create and store all the buttons.
  std::shared_ptr<ui::Button>* buttons[] = {&bar->button1st, &bar->button2nd, &bar->button3rd};
  for (long i = 0; i < 3; ++i) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // The tag carries the button's index for toolBarClick.
    button->setTag(TVLInvitationDetailBottomToolBar::kButtonTagBase + i);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    button->addTarget(bar, &TVLInvitationDetailBottomToolBar::toolBarClick,
                      ui::ControlEventTouchUpInside);
    bar->addSubview(button);
    *buttons[i] = button;
  }
  bar->button1st->setTitle("评论", ui::ControlStateNormal);
  // Each line starts as a 1x1 view; layoutSubviews gives it its real frame.
  auto line = [&bar](const ui::Color& color) {
    auto view = std::make_shared<ui::View>(ui::Rect(0, 0, 1, 1));
    view->setBackgroundColor(color);
    bar->addSubview(view);
    return view;
  };
  bar->topLine = line(rgbColor(224, 224, 224));
  bar->shuline1 = line(rgbColor(224, 224, 224));
  bar->shuline2 = line(rgbColor(224, 224, 224));
  using ui::LayoutAttribute;
  // The constraints start at 1 and are only thinned to one pixel by awakeFromNib below, so that
  // call must come after they exist.
  bar->bottomLineHeigth =
      ui::LayoutConstraint::constraintWithItem(bar->topLine, LayoutAttribute::Height, 1);
  bar->shuLineWidth =
      ui::LayoutConstraint::constraintWithItem(bar->shuline1, LayoutAttribute::Width, 1);
  bar->shuLine2Width =
      ui::LayoutConstraint::constraintWithItem(bar->shuline2, LayoutAttribute::Width, 1);
  bar->awakeFromNib();
  // State 0 is kTVLDetailStateSignUp, the participant's sign-up look.
  bar->setInvitationDetailState(0);
  return bar;
}
