// An object that takes part in the chain of responders: views, and (later) view controllers
// and the window. Touches a responder does not handle go to its next responder. One responder
// at a time is the first responder (the one taking typed text). Main thread only.
#pragma once

#include <memory>

#include "platform/ui/gestures/touch.h"

namespace ui {

class Responder : public std::enable_shared_from_this<Responder> {
 public:
  Responder() = default;
  virtual ~Responder() = default;

  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  // Called by an interface-file factory once it has built the object and set its outlets.
  virtual void awakeFromNib() {}

  // Null at the end of the chain.
  virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

  // Default: pass to the next responder.
  virtual void touchesBegan(const TouchSet& touches, const Event* event);
  virtual void touchesMoved(const TouchSet& touches, const Event* event);
  virtual void touchesEnded(const TouchSet& touches, const Event* event);
  virtual void touchesCancelled(const TouchSet& touches, const Event* event);

  virtual bool canBecomeFirstResponder() const { return false; }
  // True for responders that type text: the keyboard comes up while one is first responder
  // (keyboard.h).
  virtual bool usesKeyboard() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Makes this the first responder after the current one resigns; false when either refuses.
  virtual bool becomeFirstResponder();
  // Gives up being the first responder; false when this responder refuses.
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;

  // The current first responder, or null.
  static std::shared_ptr<Responder> currentFirstResponder();

 protected:
  friend class View;
  // Leaves no first responder without asking it (ending editing by force).
  static void clearFirstResponder();
  // Right after this responder took or lost the first-responder slot (also by force), before
  // the keyboard moves.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
};

}  // namespace ui
