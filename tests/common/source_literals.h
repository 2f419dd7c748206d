#pragma once
// The string literals of a C++ source file, as the compiler joins them, for checks over the
// texts the programs hold.
#include <string>
#include <vector>

namespace common_test {

struct SourceLiteral {
  int line = 0;          // where the first piece starts
  std::string bytes;     // the pieces joined, escapes resolved
  std::string written;   // the pieces as the source spells them
  bool toCp437 = false;  // the argument of Cp437(...)
};

// Comments, character literals and raw strings are passed over correctly; a raw string is
// taken as it stands.
std::vector<SourceLiteral> StringLiterals(const std::string& source);

}  // namespace common_test
