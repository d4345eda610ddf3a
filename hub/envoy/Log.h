// Log lines of the core plug-in: progress to the standard output, failures to the
// standard error stream. An observer (tests) may see every line as well.
#pragma once

#include <functional>
#include <string_view>

namespace hublog {

void out(std::string_view text);  // written as given (callers end lines with "\n")
void err(std::string_view text);

// Called with (true for the error stream, text) for every line; null to stop.
void setObserver(std::function<void(bool, std::string_view)> observer);

}  // namespace hublog
