#include "LockKeyState.h"

#include <QGuiApplication>

#ifdef QUILLMATE_HAVE_X11
// After Qt: Xlib defines names (Bool, Status, None) that Qt's headers use.
#include <X11/XKBlib.h>
#endif

std::optional<int> CLockKeyState::Read()
{
#ifdef QUILLMATE_HAVE_X11
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    const std::pair<const char*, int> indicators[] = {
        {"Caps Lock", CAPS_LOCK}, {"Num Lock", NUM_LOCK}, {"Scroll Lock", SCROLL_LOCK}};
    int nState = 0;
    for (const auto& [name, nBit] : indicators) {
        const Atom atom = XInternAtom(display, name, True);
        int nOn = 0;
        if (atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &nOn, nullptr, nullptr) &&
            nOn != 0)
            nState |= nBit;
    }
    return nState;
#else
    return std::nullopt;
#endif
}
