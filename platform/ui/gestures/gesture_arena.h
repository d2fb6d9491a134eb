// The competition between the gesture recognisers of one touch sequence (which may span
// several touches, as a double tap does): who may begin, who waits for whom to fail, who is
// made to fail when another recognises. Owned by the TouchDispatcher. Internal to platform/ui.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/gestures/gesture_recognizer.h"

namespace ui::detail {

class GestureArena : public std::enable_shared_from_this<GestureArena> {
 public:
  using State = GestureRecognizerState;

  // Adds `recognizer` (once).
  void join(const std::shared_ptr<GestureRecognizer>& recognizer);
  bool contains(const GestureRecognizer* recognizer) const;
  const std::vector<std::shared_ptr<GestureRecognizer>>& members() const { return members_; }

  // A recogniser asks for `state`.
  void request(GestureRecognizer& recognizer, State state);
  // Fails `recognizer` (a member) if it is still possible, as when its touches left it.
  void failIfPossible(GestureRecognizer& recognizer);

  bool isPending(const GestureRecognizer* recognizer) const;
  // True when every member has ended, been cancelled or failed.
  bool allFinished() const;
  // Returns every member to Possible and empties the arena.
  void resetAll();

  // Called when a recognising member cancels the touches of the views under it.
  std::function<void(GestureRecognizer&)> cancelViewTouches;

 private:
  bool recognized(const GestureRecognizer& r) const;
  bool simultaneous(GestureRecognizer& a, GestureRecognizer& b) const;
  bool mayBegin(GestureRecognizer& r) const;
  std::vector<GestureRecognizer*> dependencies(GestureRecognizer& r) const;
  void tryBegin(GestureRecognizer& r, State state);
  void recognize(GestureRecognizer& r, State state);
  void fail(GestureRecognizer& r);
  void resolvePending();
  std::shared_ptr<GestureRecognizer> shared(GestureRecognizer& r) const;

  std::vector<std::shared_ptr<GestureRecognizer>> members_;
  // Recognisers waiting for others to fail, with the state they asked for.
  std::map<GestureRecognizer*, State> pending_;
};

}  // namespace ui::detail
