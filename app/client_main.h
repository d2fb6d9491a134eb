// The client's program: reads the command line, sets the settings, launches the application
// and runs it in a window, headless, through a script or as the gallery.
#pragma once

namespace client {

// Exit status: 0, 1 when a script step or a gallery picture failed, 2 for a bad command line.
// REQUIRES: called on the main thread before any other thread exists.
int clientMain(int argc, char** argv);

}  // namespace client
