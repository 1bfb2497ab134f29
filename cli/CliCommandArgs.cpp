/*
 * Turns the command line as parsed (LowArgs) into each command's typed options object, copying
 * only the fields that command reads. The helpers in the anonymous namespace build the pieces
 * several commands share: the output form, the scan options, the time tolerance and a chosen
 * folder. Each ...ArgsOf function indexes a.operands without checking its size, so make and show
 * need at least one operand and convert and compare at least two.
 */
#include "CliCommandArgs.h"

#include "CliInput.h"
#include "CodePage.h"

namespace {

// --null wins over --json when both are set; text is the form when neither is.
OutputForm FormOf(const LowArgs& a) {
  return a.nullTerminated ? OutputForm::kNullPaths : a.json ? OutputForm::kJson : OutputForm::kText;
}

ScanOptions ScanOf(const LowArgs& a) {
  ScanOptions scan;
  scan.oneFileSystem = a.oneFileSystem;
  scan.excludes = a.excludes;
  return scan;
}

TimeTolerance ToleranceOf(const LowArgs& a) {
  return TimeTolerance{a.timeWindow, a.ignoreHourShifts};
}

// An absent option gives an empty ChosenFolder, whose empty internal text stands for the whole
// list.
ChosenFolder FolderOf(const std::optional<std::string>& given) {
  if (!given) return ChosenFolder{};
  return ChosenFolder{*given, InternalRelativeFolder(*given)};
}

}  // namespace

MakeArgs MakeArgsOf(const LowArgs& a) {
  MakeArgs m;
  m.folder = a.operands[0];
  m.output = a.output;
  m.toStdout = a.output == "-";
  m.format = a.format;
  // Only output to standard output with no --format falls back to a list table; output to a file
  // keeps a.format as given.
  if (m.toStdout && !m.format.Given()) m.format.list = ListFileFormat::kListTable;
  // --name is converted from native to internal text here, once.
  if (a.name) m.name = CodePage::NativeToInternal(*a.name);
  m.force = a.force;
  m.digest = a.digest;
  m.scan = ScanOf(a);
  m.reuse = ReuseArgs{a.reuse, ToleranceOf(a)};
  m.quiet = a.quiet;
  return m;
}

ConvertArgs ConvertArgsOf(const LowArgs& a) {
  return ConvertArgs{a.operands[0], a.operands[1], a.force, a.quiet};
}

CompareArgs CompareArgsOf(const LowArgs& a) {
  CompareArgs c;
  c.sideA = a.operands[0];
  c.sideB = a.operands[1];
  c.fromA = FolderOf(a.fromA);
  c.fromB = FolderOf(a.fromB);
  c.form = FormOf(a);
  c.all = a.all;
  c.verify = a.verify;
  c.moves = a.moves;
  c.ignoreCase = a.ignoreCase;
  c.tolerance = ToleranceOf(a);
  // compare's --reuse counts files as unchanged with the same tolerance the comparison uses.
  c.reuse = ReuseArgs{a.reuse, c.tolerance};
  c.scan = ScanOf(a);
  c.quiet = a.quiet;
  return c;
}

DupsArgs DupsArgsOf(const LowArgs& a) {
  DupsArgs d;
  d.roots = a.operands;
  d.by = a.by;
  d.form = FormOf(a);
  d.search.verify = !a.noVerify;
  d.search.includeEmpty = a.includeEmpty;
  d.search.minSize = a.minSize;
  d.search.maxSize = a.maxSize;
  d.search.hardLinks = a.hardLinks;
  d.base = a.base;
  d.scan = ScanOf(a);
  // An empty --keep gives the default keep rules.
  d.keep = a.keep.empty() ? DefaultKeepRules() : a.keep;
  d.plan = a.plan;
  d.action = a.action;
  d.dryRun = a.dryRun;
  d.quiet = a.quiet;
  return d;
}

ShowArgs ShowArgsOf(const LowArgs& a) {
  ShowArgs s;
  s.list = a.operands[0];
  if (a.folder) s.folder = FolderOf(a.folder);
  s.form = FormOf(a);
  s.format = a.format;
  s.scan = ScanOf(a);
  s.quiet = a.quiet;
  return s;
}
