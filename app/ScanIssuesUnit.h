// The report after a list was made from a folder: how many folders and files
// could not be read and how many entries were left out on purpose, and a
// table of each with its reason, so that nothing goes missing unnoticed.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "ScanIssue.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// Why the entry is in the report, in Japanese, with the system's reason for
// a failed call.
QString ScanIssueReason(const ScanIssue& issue);

class TFormScanIssues : public QDialog {
  Q_OBJECT

 public:
  // folder: the scanned base folder (internal, ends in '\'); the issues'
  // paths are relative to it.
  TFormScanIssues(const std::string& folder, const std::vector<ScanIssue>& issues, QWidget* parent = nullptr);

  QLabel* LabelSummary;     // the counts
  QTreeWidget* ListIssues;  // one row per issue: path, reason
  QPushButton* BtnOK;
};
