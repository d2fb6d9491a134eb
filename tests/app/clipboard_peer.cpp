// Another program on the desktop, for the window tests: it copies a text to the X clipboard
// or prints what the clipboard holds, as any desktop program would.
//
//   clipboard_peer copy TEXT   owns the clipboard with TEXT (its bytes as given), prints
//                              "copied" once the X server has it, and serves requests for it
//                              until another program copies or it is killed
//   clipboard_peer paste       prints the clipboard's text (UTF8_STRING), then exits
//
// Exits 2 on wrong arguments, 1 when there is no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

Atom atom(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

void answer(Display* display, const XSelectionRequestEvent& request, const std::string& text) {
  Atom utf8 = atom(display, "UTF8_STRING");
  Atom targets = atom(display, "TARGETS");
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Old clients name no property: the target's name stands for it.
  Atom property = request.property != None ? request.property : request.target;
  reply.property = property;
  if (request.target == targets) {
    Atom offered[] = {targets, utf8, XA_STRING};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(offered), 3);
  } else if (request.target == utf8 || request.target == XA_STRING) {
    XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
  } else {
    reply.property = None;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

int copy(Display* display, Window window, const std::string& text) {
  Atom clipboard = atom(display, "CLIPBOARD");
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  // A round trip: once it answers, every other program sees this one as the owner.
  if (XGetSelectionOwner(display, clipboard) != window) return 1;
  std::printf("copied\n");
  std::fflush(stdout);
  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) answer(display, event.xselectionrequest, text);
    if (event.type == SelectionClear) return 0;
  }
}

int paste(Display* display, Window window) {
  Atom property = atom(display, "CLIPBOARD_PEER");
  XConvertSelection(display, atom(display, "CLIPBOARD"), atom(display, "UTF8_STRING"), property,
                    window, CurrentTime);
  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != SelectionNotify) continue;
    if (event.xselection.property == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data) {
      std::fwrite(data, 1, count, stdout);
      XFree(data);
    }
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool copying = argc == 3 && std::strcmp(argv[1], "copy") == 0;
  bool pasting = argc == 2 && std::strcmp(argv[1], "paste") == 0;
  if (!copying && !pasting) {
    std::fprintf(stderr, "usage: clipboard_peer copy TEXT | clipboard_peer paste\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "clipboard_peer: no display\n");
    return 1;
  }
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  int status = copying ? copy(display, window, argv[2]) : paste(display, window);
  XCloseDisplay(display);
  return status;
}
