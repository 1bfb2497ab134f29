/*
 * Fills text for the help and version options and reports whether one was found. Only the first
 * parameter is looked at.
 */
#include "StartOptions.h"

#include <string_view>

#ifndef QUORVANE_VERSION
// The printed version falls back to "unknown" when the build does not define it.
#define QUORVANE_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "使い方: quorvane [/mdebug] [リストファイル]\n"
    "フォルダのツリーをファイルの内容で比べるデスクトッププログラムです。\n"
    "リストファイル（.lft か .lf）を指定すると、起動時に上のペインに開きます。\n"
    "\n"
    "  /mdebug         メニューに状態表示の項目を出します\n"
    "  -h, --help      この説明を表示して終了します\n"
    "  -V, --version   版を表示して終了します\n"
    "\n"
    "コマンドラインで使うには quorvane-cli --help を、詳しくは man quorvane を見て下さい。\n";

}  // namespace

bool AnswerStartOption(int argc, const char* const* argv, std::string& text) {
  if (argc < 2) return false;
  // Only argv[1] counts, so "/mdebug --help" returns false and the window opens.
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    text = kUsage;
    return true;
  }
  if (first == "--version" || first == "-V") {
    text = std::string("quorvane ") + QUORVANE_VERSION + "\n";
    return true;
  }
  return false;
}
