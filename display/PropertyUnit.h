// The property dialog: the statistics of one list (or of one folder of it),
// shown without being modal. The program has two of them (TFormProperty1 and
// TFormProperty2, both of this class) so that two lists can be seen side by
// side. The radio group "同期" chooses which pane the dialog follows.
#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

class TFormProperty : public QDialog {
  Q_OBJECT

 public:
  // Choices of the radio group.
  enum Sync { kSyncUp = 0, kSyncDown = 1, kSyncNone = 2 };

  explicit TFormProperty(QWidget* parent = nullptr);

  QLabel* Label1;      // list name (its tool tip holds the same text)
  QLabel* Label2;      // folder text (its tool tip holds the same text)
  QLabel* Label_[10];  // Label_0 (heading) .. Label_9 ("計：")
  QGroupBox* RadioGroup;
  QButtonGroup* RadioButtons;  // ids 0, 1, 2
  QPushButton* BitBtn1;        // OK: hides the dialog

  // The radio group's choice (0, 1, 2); setting it emits nothing.
  int ItemIndex() const;
  void SetItemIndex(int choice);

 signals:
  // The user clicked a choice of the radio group.
  void syncClicked(int choice);
};
