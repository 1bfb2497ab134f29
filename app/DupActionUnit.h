// The confirmation of an action on a group of duplicates: which file stays,
// what happens to each other file (moved to the trash, replaced by a hard
// link, or left as it is and why), and whether the action can be undone.
// OK acts; キャンセル changes nothing.
#pragma once

#include <QDialog>

class GroupAction;
class QLabel;
class QPushButton;
class QTreeWidget;

class TFormDupAction : public QDialog {
  Q_OBJECT

 public:
  explicit TFormDupAction(const GroupAction& plan, QWidget* parent = nullptr);

  QLabel* LabelSummary;    // the action, the file that stays, the file chosen
  QTreeWidget* ListFiles;  // one row per file: path, what happens
  QLabel* LabelUndo;       // whether the action can be undone
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
};
