// Asking the X server for the lock keys' states. Kept apart: Xlib's macros
// clash with Qt's names.
#include <QGuiApplication>

#include "app/statusindicators.h"

#if defined(ZOLT_HAVE_XKB)
#include <X11/XKBlib.h>
#endif

std::optional<LockStates> QueryLockStates() {
#if defined(ZOLT_HAVE_XKB)
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  auto named = [display](const char* name) {
    Atom atom = XInternAtom(display, name, False);
    int index = 0;
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr)) return false;
    return on == True;
  };
  return LockStates{named("Caps Lock"), named("Num Lock"), named("Scroll Lock")};
#else
  return std::nullopt;
#endif
}
