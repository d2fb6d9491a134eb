// The plain text view inside the growing text view.
#pragma once

#include "platform/ui/text/text_view.h"

class BHExpandingTextViewInternal : public ui::TextView {
 public:
  using ui::TextView::TextView;
};
