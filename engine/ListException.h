// The exception record of the engine. Expected failures travel as result
// codes; wrong calls (positions out of range, views not in the order an
// operation needs) raise XListFile, which the command controller reports.
#pragma once

#include <exception>
#include <string>

class MyException : public std::exception {
 public:
  std::string className;
  std::string functionName;
  std::string message;

  const char* what() const noexcept override { return message.c_str(); }

 protected:
  MyException(std::string cls, std::string func, std::string msg)
      : className(std::move(cls)), functionName(std::move(func)), message(std::move(msg)) {}
};

class XListFile : public MyException {
 public:
  int index;
  std::string report;  // composed by the catcher (at most 511 bytes)

  XListFile(std::string func, std::string msg, int idx)
      : MyException("ListFile", std::move(func), std::move(msg)), index(idx) {}
};
