#pragma once

// The viewer's start-up echoes shader sources and texture names; the bench
// keeps its own table readable by sending standard output to /dev/null
// meanwhile. silenceStdout returns what restoreStdout needs.
int silenceStdout();
void restoreStdout(int saved);
