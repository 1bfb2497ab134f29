// The two permanent panels of the main window's status bar: panel 0 for
// status and progress texts, panel 1 for file paths and label texts. They are
// permanent widgets, so menu hints and temporary messages never wipe them.
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

class StatusPanels : public QObject {
  Q_OBJECT

 public:
  // Adds the panels (130 and 50 pixels at least, panel 1 takes the rest) to
  // statusBar, which also becomes this object's parent.
  explicit StatusPanels(QStatusBar* statusBar);

  // Sets the text of panel 0 / panel 1 and repaints it at once (long
  // operations call these from inside their loops).
  void ShowStatus(const QString& text);
  void ShowInfo(const QString& text);

  QString StatusText() const;
  QString InfoText() const;

  QStatusBar* statusBar;
  QLabel* panel0;
  QLabel* panel1;
};
