#pragma once

#include <string>
#include <vector>

#include "tools/record/record_job.h"

// The frames recorded by `jobs` processes at once: PNG frames straight into
// one folder, or MP4 parts joined without encoding them again. `arguments`
// are the recorder's own, without the program. The exit status.
int recordInParts(const std::vector<std::string>& arguments, const RecordJob& job, int jobs,
                  const std::string& ffmpeg);
