#pragma once

// A display lost mid-recording (the X server killed, the session ended):
// Xlib would end the process with exit status 1 whenever the connection is
// next used, even after the output was put in place and its path printed.
// With these, a recording has one verdict: complete, or nothing left under
// the output name and the reason said.

// Ends the process with a message and exit status 1 when the display is
// lost; the temporary output then goes with the exit handlers. Call once the
// viewer has its window.
void watchForLostDisplay();

// Makes sure the display is still there before the output is committed:
// a lost display ends the process as above.
void confirmDisplay();

// The exit status from here on, even if the display goes while the process
// ends; returns it.
int settleExitStatus(int status);
