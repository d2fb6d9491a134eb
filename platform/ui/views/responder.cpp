#include "platform/ui/views/responder.h"

#include "platform/ui/text/keyboard.h"

namespace ui {
namespace {

// One window, so one first responder for the process. Weak: a responder that goes away stops
// being first without telling anyone.
std::weak_ptr<Responder>& firstResponder() {
  static auto* current = new std::weak_ptr<Responder>;
  return *current;
}

// Non-zero while focus moves from one responder to another: the keyboard stays up then.
int& handingOver() {
  static int depth = 0;
  return depth;
}

}  // namespace

void Responder::touchesBegan(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  if (auto current = currentFirstResponder()) {
    ++handingOver();
    bool resigned = current->resignFirstResponder();
    --handingOver();
    if (!resigned) return false;
  }
  firstResponder() = weak_from_this();
  didBecomeFirstResponder();
  // The hook may have handed the slot on already.
  if (isFirstResponder()) Keyboard::shared().firstResponderChanged(usesKeyboard());
  return true;
}

bool Responder::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (!canResignFirstResponder()) return false;
  firstResponder().reset();
  didResignFirstResponder();
  if (handingOver() == 0 && !currentFirstResponder())
    Keyboard::shared().firstResponderChanged(false);
  return true;
}

bool Responder::isFirstResponder() const {
  return !firstResponder().owner_before(weak_from_this()) &&
         !weak_from_this().owner_before(firstResponder()) && !firstResponder().expired();
}

std::shared_ptr<Responder> Responder::currentFirstResponder() {
  return firstResponder().lock();
}

void Responder::clearFirstResponder() {
  std::shared_ptr<Responder> old = firstResponder().lock();
  firstResponder().reset();
  if (old) old->didResignFirstResponder();
  if (!currentFirstResponder()) Keyboard::shared().firstResponderChanged(false);
}

}  // namespace ui
