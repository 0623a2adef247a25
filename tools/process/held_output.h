#pragma once

// The viewer's start-up prints its chatter (versions, shader sources, texture
// names) on standard output. Tools that run that start-up hold the chatter
// back: standard output goes to a file in memory until released. Should the
// process end while output is held (a loader that cannot go on ends it), what
// was held is copied to standard error, so the loader's message is still seen.

// From now on standard output is held back, or, when shown is set, written
// to standard error, where a tool's messages belong. Does nothing while
// output is held already.
void holdStdout(bool shown);

// Standard output as before; what was held is dropped.
void releaseStdout();
