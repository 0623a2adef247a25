#pragma once

#include "scene/scene.h"

// The viewer started in-process in the working directory, its script closed
// so the pieces stand where the set-up put them or where a test moves them,
// one tick run and the first frame dropped.
Scene& startWithScriptClosed();
