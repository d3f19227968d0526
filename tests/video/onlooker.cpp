#include "tests/video/onlooker.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/xf86vmode.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/strings.h"

namespace {

std::vector<Window> Windows(Display* display) {
  Window unused = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &unused, &unused, &children, &count);
  std::vector<Window> windows(children, children + count);
  XFree(children);
  return windows;
}

void Deliver(Display* display, Window window, XEvent event) {
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace

Onlooker::Onlooker(const PrivateScreen& /*screen*/) : display(XOpenDisplay(":0")) {
  if (!display) throw std::runtime_error("the private screen is not started");
}

Onlooker::~Onlooker() { XCloseDisplay(display); }

std::string Onlooker::State() const {
  int dotClock = 0;
  XF86VidModeModeLine mode{};
  XF86VidModeGetModeLine(display, 0, &dotClock, &mode);
  std::string state =
      strprintf("%dx%d %dkHz, %zu windows", mode.hdisplay, mode.vdisplay, dotClock, Windows(display).size());

  const Window root = DefaultRootWindow(display);
  if (XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == AlreadyGrabbed) {
    state += ", keyboard grabbed";
  }
  if (XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == AlreadyGrabbed) {
    state += ", pointer grabbed";
  }
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return state;
}

std::vector<std::uint32_t> Onlooker::Pixels(int width, int height) const {
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(width * height);
  for (int i = 0; i < width * height; ++i) pixels.push_back(XGetPixel(image, i % width, i / width) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

void Onlooker::SwitchMode(int width) const {
  int count = 0;
  XF86VidModeModeInfo** modes = nullptr;
  XF86VidModeGetAllModeLines(display, 0, &count, &modes);
  for (int i = 0; i < count; ++i) {
    if (modes[i]->hdisplay != width) continue;
    XF86VidModeSwitchToMode(display, 0, modes[i]);
    break;
  }
  XFree(modes);
  XSync(display, False);
}

// The server needs some folder of fonts, so it gets one whose only font is of no use.
void Onlooker::RemoveFonts() const {
  std::ofstream("fonts.dir") << "1\nnone.pcf -none-none-medium-r-normal--1-10-75-75-c-10-iso8859-1\n";
  std::string folder = std::filesystem::current_path();
  char* path = folder.data();
  XSetFontPath(display, &path, 1);
  XSync(display, False);
}

unsigned long Onlooker::OnlyWindow() const { return Windows(display).at(0); }

void Onlooker::DestroyWindow() const {
  XDestroyWindow(display, OnlyWindow());
  XSync(display, False);
}

void Onlooker::PressKey(const char* keysym) const {
  XEvent event{};
  event.type = KeyPress;
  event.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym(keysym));
  Deliver(display, OnlyWindow(), event);
}

void Onlooker::Click(int x, int y, unsigned button) const {
  XEvent event{};
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.button = button;
  for (const int type : {ButtonPress, ButtonRelease}) {
    event.type = type;
    Deliver(display, OnlyWindow(), event);
  }
}
