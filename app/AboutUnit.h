// The about box: product name, version and credits.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  // Shows the box modally (through the screen layer's dialog seam).
  int ShowModal();

  QFrame* Panel1;
  QLabel* ProgramIcon;  // the picture strip
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Comments;
  QLabel* Comments2;
  QPushButton* OKButton;
};
