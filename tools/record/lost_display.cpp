/*
 * Makes a lost X display end the process in one way: the Xlib I/O error handler exits with the
 * settled status if there is one, or else fails with a message. confirmDisplay forces a round trip
 * with XSync.
 */
#include "tools/record/lost_display.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "tools/record/exit_status.h"

namespace {

std::optional<int> settledStatus;

int onLostDisplay(Display*)
{
    if (settledStatus) {
        std::fflush(stdout);
        std::_Exit(*settledStatus);
    }
    std::exit(fail("the connection to the display was lost; nothing written"));
}

}  // namespace

void watchForLostDisplay()
{
    XSetIOErrorHandler(onLostDisplay);
}

void confirmDisplay()
{
    if (Display* display = glXGetCurrentDisplay())
        XSync(display, False);
}

int settleExitStatus(int status)
{
    settledStatus = status;
    return status;
}
