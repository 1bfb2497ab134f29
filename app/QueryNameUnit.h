// The name dialog: asks for a list name when a name clashes and when a list
// is renamed. It has no behaviour of its own; the caller sets the prompt and
// the text, shows it and reads the text back.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormQueryName : public QDialog {
  Q_OBJECT

 public:
  static constexpr int ResultOK = 1;
  static constexpr int ResultCancel = 2;    // cancel button or close box
  static constexpr int MaxNameLength = 30;  // characters the edit field takes

  explicit TFormQueryName(QWidget* parent = nullptr);

  // Shows the dialog modally (through the screen layer's dialog seam) and
  // returns ResultOK or ResultCancel.
  int ShowModal();

  void SetPrompt(const QString& text);  // Label's caption
  void SetText(const QString& text);    // Edit's text (cut at 30 characters)
  QString Text() const;                 // Edit's text

  QLabel* Label;
  QLineEdit* Edit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 public slots:
  void accept() override;
  void reject() override;
};
