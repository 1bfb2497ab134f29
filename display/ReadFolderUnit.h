// The progress dialog shown (not modal) while a list is made from a folder:
// a text, a bar for the CRC pass and an abort button. The user cannot close
// it from its title bar; only the abort button or the end of the work
// removes it.
#pragma once

#include <QDialog>

#include "ElidedLabel.h"
#include "ProgressView.h"

class QProgressBar;
class QPushButton;

class TFormReadFolder : public QDialog {
  Q_OBJECT

 public:
  explicit TFormReadFolder(QWidget* parent = nullptr);

  // The progress text; a line too wide for the dialog (a deep folder) shows
  // shortened in the middle, so that its start and end stay readable.
  ElidedLabel* Label;
  QProgressBar* ProgressBar;  // 0 .. 100, step 2
  QPushButton* BitBtn;        // abort: emits abortRequested (the collection asks its work to stop)
  int step = 2;

  // Moves the bar by step; it stops at its maximum.
  void StepIt();
  // Shows view: its text, and its bar (or none), which moves on by steps up
  // to the share and never back while the dialog stays on screen; a dialog
  // not shown yet starts with an empty bar.
  void ShowProgress(const ProgressView& view);

 signals:
  void abortRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Esc does not close it either

 private:
  void RemoveTitleBarButtons();
  bool watchingWindow = false;
};
