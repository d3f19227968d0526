/*
 * Takes over the local X display for a GL window the size of the video mode, and gives it back.
 * SetVideoMode builds a Takeover step by step and moves it into the thread's takeover only when
 * every step has succeeded. Font, swap, focus and event calls then reach it through OpenWindow,
 * which first raises any earlier error. Quit and Abandon both end in GiveBack, but only Quit
 * reports errors. The resolution queries need no window and use a brief connection of their own.
 */
#include "video/opengl_window.h"

#include <GL/glx.h>
#include <X11/Xutil.h>
#include <X11/extensions/xf86vmode.h>
#include <X11/keysym.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/dvm.h"
#include "platform/errors.h"
#include "platform/trace.h"
#include "video/window_claim.h"
#include "video/x_connection.h"

namespace {

constexpr const char* kLocalDisplay = ":0";

using Mode = XF86VidModeModeInfo;

struct XFreer {
  void operator()(void* memory) const { XFree(memory); }
};
template <class Memory>
using XOwned = std::unique_ptr<Memory, XFreer>;

// Video modes.

struct ModeLine : XF86VidModeModeLine {
  // The extension returns the dot clock apart from the rest of the line. Keeping it here gives
  // ModeLine the same field names as Mode, so one lambda in FindModeInUse can read both.
  int dotclock;
};

std::optional<ModeLine> ReadModeLine(Display* display) {
  ModeLine line{};
  if (!XF86VidModeGetModeLine(display, DefaultScreen(display), &line.dotclock, &line)) return std::nullopt;
  // The library allocates this block for the caller. Nothing here uses it, and the pointer in the
  // returned copy must not be followed.
  if (line.privsize > 0) XFree(line.c_private);
  return line;
}

bool ReadResolution(const XConnection& connection, int* width, int* height) {
  const std::optional<ModeLine> line = ReadModeLine(connection.Get());
  // On failure the caller's width and height stay as they were.
  if (!line) return false;
  *width = line->hdisplay;
  *height = line->vdisplay;
  return true;
}

// The list begins with the mode in which the server started. That is the one in use only until somebody switches.
int FindModeInUse(Display* display, const std::vector<Mode>& modes) {
  // All timings count, since two modes of one size may differ only in refresh. The cast is there
  // because the dot clock is signed in one type and unsigned in the other.
  const auto timings = [](const auto& mode) {
    return std::tuple(static_cast<unsigned>(mode.dotclock), mode.hdisplay, mode.hsyncstart, mode.hsyncend, mode.htotal,
                      mode.vdisplay, mode.vsyncstart, mode.vsyncend, mode.vtotal, mode.flags);
  };
  const std::optional<ModeLine> line = ReadModeLine(display);
  // If the current line cannot be read, the loop is skipped and the first mode is taken. That
  // index is valid because ListModes never returns an empty list.
  for (int i = 0; line && i < std::ssize(modes); ++i) {
    if (timings(modes[i]) == timings(*line)) return i;
  }
  return 0;
}

// On the diagnostics medium and on Marlow only a refresh near 60 Hz will do.
bool HasUsableRefresh(const Mode& mode) {
  if (!dvmIsDiagsCD() && !dvmIsMarlow()) return true;
  // The dot clock is in kHz. With 65000, 1344 and 806, hsync is 48 and vsync is 48000 / 806 = 59,
  // which passes. Both divisions round down, and a zero total gives 0, which is refused.
  const unsigned hsync = mode.htotal == 0 ? 0 : mode.dotclock / mode.htotal;
  const unsigned vsync = mode.vtotal == 0 ? 0 : hsync * 1000 / mode.vtotal;
  dbgprintf("    : hsync = %dkHz, vsync = %dHz\n", hsync, vsync);
  return vsync >= 56 && vsync <= 65;
}

// The last usable mode of that size, else the one in use.
Mode ChooseMode(const std::vector<Mode>& modes, int inUse, int width, int height) {
  // With 800 by 600 at indexes 1 and 3, both usable, 3 wins. If no mode has the size asked for,
  // the display keeps its present one.
  int chosen = inUse;
  for (int i = 0; i < std::ssize(modes); ++i) {
    const Mode& mode = modes[i];
    if (mode.hdisplay != width || mode.vdisplay != height) continue;
    dbgprintf("mode [%d]\n", i);
    dbgprintf("    : hdisp %d, vdisp %d, htot %d, vtot %d, dotclk %d\n", mode.hdisplay, mode.vdisplay, mode.htotal,
              mode.vtotal, mode.dotclock);
    if (HasUsableRefresh(mode)) chosen = i;
  }
  dbgprintf("Using mode : %d\n", chosen);
  return modes[chosen];
}

// What an open window holds of the display. Each step of the opening leaves it fit to be given back.
class Takeover {
 public:
  // Also serves an opening that throws halfway: whatever the earlier steps have taken goes back
  // from here.
  ~Takeover() { GiveBack(); }

  std::vector<Mode> ListModes() const;
  XOwned<XVisualInfo> ChooseVisual(bool singleBuffer) const;
  void CreateContext(XVisualInfo& visual);
  void SwitchMode(const Mode& chosen, const Mode& desktop);
  void CreateWindow(const XVisualInfo& visual, const Mode& mode);
  void Grab(bool showCursor) const;
  void MakeCurrent();
  void GiveBack();

  // When X itself has failed, that is the cause to report.
  [[noreturn]] void Fail(const char* message) const {
    connection.Check();
    throw ZelError(message);
  }

  // Must stay ahead of display and screen, which are initialised from it. As the first member it
  // is also destroyed last, after GiveBack has used it.
  XConnection connection{kLocalDisplay};
  Display* const display = connection.Get();
  const int screen = DefaultScreen(display);
  Window window = None;

 private:
  void SwitchTo(Mode mode) const;
  Cursor CreateInvisibleCursor() const;

  // This and desktopMode stay empty until their step of the opening, which tells GiveBack what
  // there is to undo.
  GLXContext context = nullptr;
  std::optional<Mode> desktopMode;
};

// Its connection holds the WindowClaim, so only one thread has one.
thread_local std::unique_ptr<Takeover> takeover;

// Raises what has gone wrong so far, so that no operation starts on a dead connection.
Takeover& OpenWindow() {
  if (!takeover) throw ZelError("The test window is not open");
  takeover->connection.Check();
  return *takeover;
}

std::vector<Mode> Takeover::ListModes() const {
  int major = 0;
  int minor = 0;
  if (!XF86VidModeQueryVersion(display, &major, &minor)) Fail("The X server has no video mode extension");
  dbgprintf("XF86VidModeExtension-Version %d.%d\n", major, minor);

  int count = 0;
  Mode** lines = nullptr;
  if (!XF86VidModeGetAllModeLines(display, screen, &count, &lines)) count = 0;
  // Owned before the check below can throw. The modes are copied out because the list is freed on
  // return.
  const XOwned<Mode*> owner(lines);
  if (count < 1) Fail("The X server lists no video modes");
  std::vector<Mode> modes(count);
  for (int i = 0; i < count; ++i) modes[i] = *lines[i];
  return modes;
}

XOwned<XVisualInfo> Takeover::ChooseVisual(bool singleBuffer) const {
  if (!glXQueryExtension(display, nullptr, nullptr)) Fail("The X server has no GLX extension");
  int doubleBuffered[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};
  int singleBuffered[] = {GLX_RGBA, GLX_DEPTH_SIZE, 16, None};
  // Without a double-buffered visual, or when singleBuffer is set, the second list is tried. GLX
  // ignores a swap on such a window, so SwapBuffers can still be called.
  XOwned<XVisualInfo> visual(singleBuffer ? nullptr : glXChooseVisual(display, screen, doubleBuffered));
  if (visual) {
    dbgprintf("Got Doublebuffered Visual!\n");
  } else {
    visual.reset(glXChooseVisual(display, screen, singleBuffered));
    dbgprintf("Only Singlebuffered Visual!\n");
  }
  if (!visual) Fail("The X server has no visual for OpenGL");
  return visual;
}

void Takeover::CreateContext(XVisualInfo& visual) {
  int major = 0;
  int minor = 0;
  glXQueryVersion(display, &major, &minor);
  dbgprintf("glX-Version %d.%d\n", major, minor);
  // True asks for direct rendering, but GLX may still supply an indirect context; MakeCurrent logs
  // which one it is.
  context = glXCreateContext(display, &visual, nullptr, True);
  if (!context) Fail("Unable to create an OpenGL context");
}

void Takeover::SwitchMode(const Mode& chosen, const Mode& desktop) {
  // Noted before the switch, so that GiveBack restores the desktop even if a later step fails.
  desktopMode = desktop;
  SwitchTo(chosen);
  dbgprintf("Resolution %dx%d\n", chosen.hdisplay, chosen.vdisplay);
}

void Takeover::SwitchTo(Mode mode) const {
  XF86VidModeSwitchToMode(display, screen, &mode);
  // The window is placed at 0, 0, so the visible part of the screen must begin there too.
  XF86VidModeSetViewPort(display, screen, 0, 0);
}

void Takeover::CreateWindow(const XVisualInfo& visual, const Mode& mode) {
  const Window root = RootWindow(display, visual.screen);
  XSetWindowAttributes attributes{};
  // The GL visual may differ from the root window's. X then refuses the window unless it has its
  // own colormap and border pixel; the border pixel is the zero from the initialisation above.
  attributes.colormap = XCreateColormap(display, root, visual.visual, AllocNone);
  // Keeps the window manager from framing or moving the window. It will not give it the focus
  // either, hence AllowFocus and the keyboard grab.
  attributes.override_redirect = True;
  attributes.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask;
  window = XCreateWindow(display, root, 0, 0, mode.hdisplay, mode.vdisplay, 0, visual.depth, InputOutput, visual.visual,
                         CWBorderPixel | CWColormap | CWEventMask | CWOverrideRedirect, &attributes);
  XWarpPointer(display, None, window, 0, 0, 0, 0, 0, 0);
  XMapRaised(display, window);
}

Cursor Takeover::CreateInvisibleCursor() const {
  const char blank = 0;
  const Pixmap bitmap = XCreateBitmapFromData(display, window, &blank, 1, 1);
  if (bitmap == None) {
    dbgprintf("XCreateBitmapFromData error: out of memory\n");
    return None;
  }
  XColor any{};
  // The one bit is zero and the bitmap is also the mask, so nothing of the cursor shows and its
  // colours do not matter. The server allows the bitmap to be freed straight afterwards.
  const Cursor cursor = XCreatePixmapCursor(display, bitmap, bitmap, &any, &any, 0, 0);
  XFreePixmap(display, bitmap);
  return cursor;
}

void Takeover::Grab(bool showCursor) const {
  const Cursor cursor = showCursor ? None : CreateInvisibleCursor();
  // X refuses a grab for a window that is not viewable, so CreateWindow has to map it first. As
  // owner events are on, the window still gets the events of its own mask, button releases
  // included.
  XGrabPointer(display, window, True, ButtonPressMask, GrabModeAsync, GrabModeAsync, window, cursor, CurrentTime);
  XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
}

void Takeover::MakeCurrent() {
  // The GL driver is not handed a window that the server has refused.
  connection.Check();
  connection.DeferLoss();
  if (!glXMakeCurrent(display, window, context)) Fail("Unable to draw in the test window");
  connection.Check();
  XWindowAttributes geometry{};
  XGetWindowAttributes(display, window, &geometry);
  dbgprintf("Depth %d\n", geometry.depth);
  dbgprintf("%s\n", glXIsDirect(display, context) ? "Direct Rendering" : "no Direct Rendering");
}

// The window, its colormap and its cursor go with the connection.
void Takeover::GiveBack() {
  // May run twice, from Quit and then from the destructor. Context and desktop mode are cleared
  // once handled, so neither is given back a second time.
  if (connection.IsBroken()) return;
  connection.DeferLoss();
  if (connection.IsAlive()) {
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
  }
  if (context) {
    // Released first, because GLX puts off destroying a context for as long as it is current.
    if (!glXMakeCurrent(display, None, nullptr)) dbgprintf("Could not release drawing context.\n");
    glXDestroyContext(display, std::exchange(context, nullptr));
  }
  // Asks again whether the connection is alive, since the GL calls above have used it in the
  // meantime.
  if (desktopMode && connection.IsAlive()) SwitchTo(*desktopMode);
  desktopMode.reset();
}

void WriteFontList(Display* display) {
  int count = 0;
  char** names = XListFonts(display, "*", 2000, &count);
  std::ofstream file("fonts.txt");
  for (int i = 0; i < count; ++i) file << "font " << ToText(i) << ' ' << names[i] << '\n';
  XFreeFontNames(names);
}

int ReadKey(XKeyEvent& key, OpenglEvent& event) {
  char text[20] = {};
  KeySym symbol = NoSymbol;
  const int length = XLookupString(&key, text, sizeof text, &symbol, nullptr);
  dbgprintf("keypress printable size: %d keypress:%x eventKey %x keysym %x\n", length, text[0], key.keycode,
            static_cast<unsigned>(symbol));
  // Keys without text, such as Shift or the arrows, are dropped. F1 is the exception and arrives
  // as 'A'.
  if (length < 1 && symbol != XK_F1) return OpenglEvent::none;
  event.keyOrX = length < 1 ? 'A' : text[0];  // NOLINT(bugprone-signed-char-misuse): the byte is signed
  return OpenglEvent::key;
}

int ReadButton(const XButtonEvent& button, OpenglEvent& event) {
  dbgprintf("button x %d y %d state %d button %d\n", button.x, button.y, button.state, button.button);
  event = {button.x, button.y, static_cast<std::int32_t>(button.button), button.type == ButtonRelease};
  return OpenglEvent::mouseButton;
}

}  // namespace

void OpenGLWindow::SetVideoMode(int width, int height, int /*bitsPerPixel*/) {
  dbgprintf("SetVideoMode %d %d\n", width, height);
  if (takeover) throw WindowIsOpen();
  // Held locally until the last step. If one throws, its destructor returns the display and
  // takeover stays empty.
  auto opening = std::make_unique<Takeover>();
  const std::vector<Mode> modes = opening->ListModes();
  const int inUse = FindModeInUse(opening->display, modes);
  const Mode mode = ChooseMode(modes, inUse, width, height);
  const XOwned<XVisualInfo> visual = opening->ChooseVisual(singleBuffer);
  opening->CreateContext(*visual);
  // The mode to return to is the one in use now, which need not be the first of the list.
  opening->SwitchMode(mode, modes[inUse]);
  opening->CreateWindow(*visual, mode);
  opening->Grab(showCursor);
  opening->MakeCurrent();
  takeover = std::move(opening);
}

void OpenGLWindow::Quit() {
  // Emptied before anything can throw, so an Abandon after a failing Quit finds nothing to close.
  const std::unique_ptr<Takeover> closing = std::move(takeover);
  if (!closing) return;
  closing->GiveBack();
  // Comes after the display is back, so an error reported here does not leave the desktop in the
  // test's mode.
  closing->connection.Check();
}

void OpenGLWindow::Abandon() noexcept { takeover.reset(); }

void OpenGLWindow::BuildFont(unsigned base) {
  dbgprintf("OpenGLWindow::BuildFont\n");
  const Takeover& open = OpenWindow();
  if (DebugOutputEnabled()) WriteFontList(open.display);

  XFontStruct* font = XLoadQueryFont(open.display, "-compat-arial-bold-i-normal--17-120-100-100-p-64-koi8-u");
  dbgprintf("arial %s\n", font ? "found" : "not available");
  if (!font) font = XLoadQueryFont(open.display, "fixed");
  if (!font) {
    dbgprintf("Problems loading fonts :-(\n");
    open.Fail("The X server has no font for the test window");
  }
  // Puts the glyph of kFirstGlyph in list base and the rest after it, the layout that
  // DiagGLWindow::Print relies on. It needs a current GL context. The lists hold their own
  // bitmaps, so the font can be freed next.
  glXUseXFont(font->fid, kFirstGlyph, kGlyphCount, static_cast<int>(base));
  XFreeFont(open.display, font);
  open.connection.Check();
}

void OpenGLWindow::SwapBuffers() {
  const Takeover& open = OpenWindow();
  glXSwapBuffers(open.display, open.window);
  open.connection.Check();
}

void OpenGLWindow::AllowFocus() {
  const Takeover& open = OpenWindow();
  XSetInputFocus(open.display, open.window, RevertToParent, CurrentTime);
  open.connection.Check();
}

int OpenGLWindow::PollEvent(OpenglEvent& event) {
  const Takeover& open = OpenWindow();
  // XNextEvent would block on an empty queue. Each call takes at most one event, and one that is
  // neither key nor button is consumed and also answered with none.
  if (XPending(open.display) == 0) return OpenglEvent::none;
  XEvent next{};
  XNextEvent(open.display, &next);
  if (next.type == KeyPress) return ReadKey(next.xkey, event);
  if (next.type == ButtonPress || next.type == ButtonRelease) return ReadButton(next.xbutton, event);
  return OpenglEvent::none;
}

int OpenGLWindow::GetScreenRes(int* width, int* height) {
  try {
    // The bool becomes 1 or 0, and a ZelError gives -1, so only 1 means that the sizes were filled
    // in.
    return ReadResolution(XConnection(nullptr), width, height);
  } catch (const ZelError&) {
    std::printf("XOpenDisplay fails");
    return -1;
  }
}

void GetCurrentResolution(int* width, int* height) {
  // Asks the same display that the test window opens on. Unlike GetScreenRes it throws on failure.
  if (ReadResolution(XConnection(kLocalDisplay), width, height)) return;
  dbgprintf("Unable to get current mode info\n");
  throw ZelError("Unable to get current mode info\n");
}
