#pragma once

#include <string>

// Why a model, texture or shader file could not be used. The viewer's own
// console keeps its fixed messages and reports nothing more; tools install a
// reporter to tell their user the cause.
using LoadReasonReporter = void (*)(const std::string& path, const std::string& reason);

// Null (the default) reports nothing.
void setLoadReasonReporter(LoadReasonReporter reporter);

// Hands one failure to the installed reporter, if any.
void reportLoadReason(const std::string& path, const std::string& reason);

// Installs a reporter printing "<program>: <path>: <reason>" on standard error.
void reportLoadReasonsOnStderr(const char* program);
