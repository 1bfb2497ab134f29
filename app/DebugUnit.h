// The status viewer: the internal state of the controller, the collection,
// the two panes and every loaded list as plain text. It changes nothing.
#pragma once

#include <QDialog>
#include <QString>

class DisplayMyLF;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Quorv;

class TFormDebug : public QDialog {
  Q_OBJECT

 public:
  explicit TFormDebug(QWidget* parent = nullptr);

  // The objects shown (the main window's); either may be null.
  void SetSources(const Quorv* controller, const DisplayMyLF* collection);

  // Shows the viewer modally (through the screen layer's dialog seam): the
  // list nodes are added on the way in and removed on the way out, so their
  // numbers always match the collection's slots.
  int ShowModal();

  // What happens when the viewer is shown and hidden (ShowModal calls them).
  void Shown();
  void Hidden();

  // The text shown for a node text: "Quorv", "DisplayMyLF", "TreeListViewUp",
  // "TreeListViewDown", "MyListFile<slot>". A null QString for any other
  // node, and for a list node whose slot holds no list.
  QString NodeText(const QString& nodeText) const;

  QTreeWidget* TreeView1;
  QTreeWidgetItem* nodeQuorv;
  QTreeWidgetItem* nodeDisplayMyLF;
  QPlainTextEdit* Memo;
  QPushButton* BitBtnOK;

 private:
  void SelectionChanged(QTreeWidgetItem* current);
  const Quorv* Controller() const;
  const DisplayMyLF* Collection() const;

  const Quorv* controller = nullptr;
  const DisplayMyLF* collection = nullptr;
};
