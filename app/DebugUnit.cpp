/*
 * A read-only status viewer: a tree of nodes on the left and a text box on the right that shows
 * the status text of the selected node. The controller and the collection come in through
 * SetSources and may be null. ShowModal adds the pane and list nodes under the DisplayMyLF node
 * before the dialog runs and removes them afterwards, so list nodes are numbered from the
 * collection's slot count at that moment. NodeText maps a node's text back to the object whose
 * status it reads.
 */
#include "DebugUnit.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DisplayMyLF.h"
#include "Quorv.h"
#include "TreeListView.h"
#include "UiSeam.h"

namespace {

// Each list node's text is this prefix followed by its slot number, for example MyListFile2 for
// slot 2.
const QString kListPrefix = QStringLiteral("MyListFile");

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFormDebug::TFormDebug(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ShowStatus"));
  resize(580, 415);

  TreeView1 = new QTreeWidget;
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(19);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The two fixed nodes last as long as the dialog; only the children of nodeDisplayMyLF come and
  // go.
  nodeQuorv = new QTreeWidgetItem(TreeView1, {QStringLiteral("Quorv")});
  nodeDisplayMyLF = new QTreeWidgetItem(nodeQuorv, {QStringLiteral("DisplayMyLF")});
  TreeView1->expandAll();

  BitBtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnOK->setFixedSize(75, 25);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(48, 8, 0, 8);
  bottom->addWidget(BitBtnOK);
  bottom->addStretch(1);
  auto* leftLayout = new QVBoxLayout;
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(TreeView1, 1);
  leftLayout->addLayout(bottom);
  auto* left = new QWidget;
  left->setFixedWidth(185);
  left->setLayout(leftLayout);

  Memo = new QPlainTextEdit;
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(left);
  layout->addWidget(Memo, 1);

  connect(TreeView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { SelectionChanged(current); });
}

void TFormDebug::SetSources(const Quorv* controllerIn, const DisplayMyLF* collectionIn) {
  controller = controllerIn;
  collection = collectionIn;
}

const Quorv* TFormDebug::Controller() const {
  return controller;
}

const DisplayMyLF* TFormDebug::Collection() const {
  return collection;
}

int TFormDebug::ShowModal() {
  Shown();
  // Shown and Hidden bracket the modal run, so the per-list nodes exist only while the viewer is
  // open.
  const int result = UiSeam::ExecModal(this);
  Hidden();
  return result;
}

void TFormDebug::Shown() {
  // Clears any nodes left from before, so they are never added twice.
  Hidden();
  Memo->clear();
  new QTreeWidgetItem(nodeDisplayMyLF, {QStringLiteral("TreeListViewUp")});
  new QTreeWidgetItem(nodeDisplayMyLF, {QStringLiteral("TreeListViewDown")});
  const DisplayMyLF* lists = Collection();
  // Without a collection no list nodes are added. With a count of 3 the nodes are MyListFile0,
  // MyListFile1 and MyListFile2.
  const int count = lists ? lists->Lists().Count() : 0;
  for (int slot = 0; slot < count; ++slot) {
    new QTreeWidgetItem(nodeDisplayMyLF, {kListPrefix + QString::number(slot)});
  }
  TreeView1->expandAll();
}

void TFormDebug::Hidden() {
  // Removing the selected node moves the selection; that must not write the
  // text box while the nodes go.
  const QSignalBlocker blocker(TreeView1);
  // The selection is moved onto the parent first, so the current item is never one of the items
  // about to be deleted.
  if (TreeView1->currentItem() && TreeView1->currentItem()->parent() == nodeDisplayMyLF) {
    TreeView1->setCurrentItem(nodeDisplayMyLF);
  }
  // takeChildren detaches the items from the tree, and qDeleteAll then frees them.
  qDeleteAll(nodeDisplayMyLF->takeChildren());
}

QString TFormDebug::NodeText(const QString& t) const {
  const DisplayMyLF* lists = Collection();
  if (t == QStringLiteral("Quorv")) {
    const Quorv* quorv = Controller();
    // QString() is a null string, so without a controller the text box keeps what it shows.
    return quorv ? FromUtf8(quorv->StatusText()) : QString();
  }
  // While the worker holds the lists, the text box keeps what it shows.
  if (!lists || lists->IsWorking()) return {};
  const ListsView view = lists->Lists();
  if (t == QStringLiteral("DisplayMyLF")) return FromUtf8(view.StatusText());
  if (t == QStringLiteral("TreeListViewUp")) return FromUtf8(lists->Pane(PaneId::kUp).StatusText());
  if (t == QStringLiteral("TreeListViewDown")) return FromUtf8(lists->Pane(PaneId::kDown).StatusText());
  if (!t.startsWith(kListPrefix)) return {};
  bool ok = false;
  // The number is parsed in base 10. Text after the prefix that is not a whole number leaves ok
  // false, and no list is looked up.
  const int slot = t.mid(kListPrefix.size()).toInt(&ok, 10);
  // A slot that holds no list (the collection changed since the nodes were
  // made) leaves the text box as it is.
  const MyListFile* list = ok ? view.List(slot) : nullptr;
  if (!list) return {};
  return FromUtf8(list->StatusText());
}

void TFormDebug::SelectionChanged(QTreeWidgetItem* current) {
  if (!current) return;
  const QString text = NodeText(current->text(0));
  // Only a null result leaves the box untouched; any other result, even an empty one, replaces the
  // text.
  if (!text.isNull()) Memo->setPlainText(text);
}
