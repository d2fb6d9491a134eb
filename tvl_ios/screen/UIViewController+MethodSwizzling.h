// The process-wide back-swipe rule, for every navigation controller and view controller of the
// process (the kits' screens too): a push first switches the navigation controller's back
// swipe off, and any controller that has appeared switches its navigation controller's back
// swipe on again. So the swipe never starts while a push slides.
//
// Installed once per process, before the first screen: the base screen and the base
// navigation controller install it when the first of them is made, and the application
// delegate at start-up. The hooks live for the process. Thread-safe.
#pragma once

void installBackSwipeHooks();
