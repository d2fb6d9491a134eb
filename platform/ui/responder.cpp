/*
 * Routes touches up the chain through nextResponder by default and tracks the single first
 * responder in one process-wide weak pointer. becomeFirstResponder asks the current holder to
 * resign first, and fails if it refuses; resignFirstResponder can be refused too.
 */
#include "platform/ui/responder.h"

namespace ui {
namespace {

// One window, so one first responder for the process. Weak: a responder that goes away stops
// being first without telling anyone.
std::weak_ptr<Responder>& firstResponder() {
  // Allocated once and never deleted, so no destructor runs for it at exit.
  static auto* current = new std::weak_ptr<Responder>;
  return *current;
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
  // A current responder that refuses to resign keeps its place and this call fails.
  if (auto current = currentFirstResponder()) {
    if (!current->resignFirstResponder()) return false;
  }
  // A responder not owned by a shared_ptr stores an empty weak pointer here, which
  // isFirstResponder then reports as not first.
  firstResponder() = weak_from_this();
  return true;
}

bool Responder::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (!canResignFirstResponder()) return false;
  firstResponder().reset();
  return true;
}

bool Responder::isFirstResponder() const {
  // Neither pointer ordering before the other means both share one owner; the expired check stops
  // an empty or dead pointer from matching.
  return !firstResponder().owner_before(weak_from_this()) &&
         !weak_from_this().owner_before(firstResponder()) && !firstResponder().expired();
}

std::shared_ptr<Responder> Responder::currentFirstResponder() {
  return firstResponder().lock();
}

void Responder::clearFirstResponder() {
  firstResponder().reset();
}

}  // namespace ui
