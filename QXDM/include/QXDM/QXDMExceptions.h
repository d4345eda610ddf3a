// The dialog manager's exceptions. All are thrown by value.
#pragma once

#include <exception>

// A suite position that the dialog manager does not offer. Carries the operation's name
// and the suite's source name; making one prints "Not implemented: <name> in <file>".
class QXDMNotImpl : public std::exception {
 public:
  QXDMNotImpl(const char* function, const char* file);
  const char* what() const noexcept override { return "QXDM: Function not implemented"; }
  const char* function() const noexcept { return function_; }
  const char* file() const noexcept { return file_; }

 private:
  const char* function_;
  const char* file_;
};

// A window, picture or font that cannot be made, or no module handle.
class QXDMParameterException : public std::exception {
 public:
  const char* what() const noexcept override { return "Bad parameter in QXDM call"; }
};

// A device context or native menu that cannot be had.
class QXDMResourceException : public std::exception {
 public:
  const char* what() const noexcept override { return "Insuffucient resources"; }
};

// Body of a not-offered suite position: the function as the compiler names it (inside the
// suite source's unnamed namespace) and the suite's source name.
#define QXDM_NOT_IMPLEMENTED(name, file) throw QXDMNotImpl("{anonymous}::" #name, file)
