#pragma once

#include "tools/record/prepare_recording.h"
#include "tools/record/record_options.h"

// Records in this process: starts the viewer, draws and writes the planned
// frames. The output is made under a temporary name and put in place when
// complete, its path printed; a part of a recording split among jobs
// (`part`) writes straight to the output its parent made and will clean up,
// and draws no progress bar. The exit status.
int recordOneJob(char* program, const RecordOptions& options, const Recording& recording, bool part);
