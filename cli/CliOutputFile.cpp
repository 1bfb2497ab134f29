#include "CliOutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "CliInput.h"
#include "CliText.h"
#include "CodePage.h"
#include "ListFormats.h"

bool PrepareOutputFile(const std::string& arg, bool force, CliOutputFile& out, std::string& message) {
  out.arg = arg;
  out.force = force;
  std::string absolute = AbsoluteNativePath(arg);
  struct stat st;
  bool exists = stat(absolute.c_str(), &st) == 0;
  if (absolute.back() == '/' || (exists && S_ISDIR(st.st_mode))) {
    message = arg + Tr(clitext::kIsFolder);
    return false;
  }
  out.format = SaveFormatForFile(arg, false);
  if (out.format < 0) {
    message = arg + Tr(clitext::kBadExtension);
    return false;
  }
  size_t slash = absolute.find_last_of('/');
  std::string parent = slash == 0 ? "/" : absolute.substr(0, slash);
  char* resolved = realpath(parent.c_str(), nullptr);
  struct stat parentStat;
  bool usable =
      resolved && stat(resolved, &parentStat) == 0 && S_ISDIR(parentStat.st_mode) && access(resolved, W_OK | X_OK) == 0;
  std::string realParent = resolved ? resolved : "";
  std::free(resolved);
  if (!usable) {
    message = arg + Tr(clitext::kCannotWrite);
    return false;
  }
  if (exists && !force) {
    message = arg + Tr(clitext::kExists);
    return false;
  }
  if (realParent.back() != '/') realParent.push_back('/');
  out.internal = CodePage::NativePathToInternal(realParent + absolute.substr(slash + 1));
  return true;
}

bool SaveOutputFile(const ListFile& list, const CliOutputFile& out, std::string& message) {
  int r = SaveListFile(list, out.internal, out.format, out.force ? 1 : 0);
  if (r == rc::kOk) return true;
  struct stat st;
  bool existsNow = stat(CodePage::InternalPathToNative(out.internal).c_str(), &st) == 0;
  message =
      out.arg + (r == rc::kCannotWrite && !out.force && existsNow ? Tr(clitext::kExists) : Tr(clitext::kSaveFailed));
  return false;
}
