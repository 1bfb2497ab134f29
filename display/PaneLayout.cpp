/*
 * Builds one pane's widgets and actions in code and writes each of them into the caller's
 * PaneControls record. Every object and menu name and every per-side caption comes from a Side
 * made from the PaneId, so the upper and lower panes get controls of the same shape whose names
 * differ only in the side part. BuildPaneControls runs BuildHalf first because it creates c.panel.
 * The popup menus take c.panel as their parent, and every action takes it as its owner. Nothing
 * here connects a signal: the helpers only create, name, size and arrange objects.
 */
#include "PaneLayout.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "ButtonImages.h"
#include "ElidedLabel.h"
#include "QtText.h"
#include "UnderlinedLabel.h"

namespace {

using QtText::U8;

// The names of a pane's controls differ by one part: "U" / "D" in the
// widgets' names, "Up" / "Down" in the menus', "上" / "下" in captions.
struct Side {
  // True for the upper pane; every per-side string below is chosen by this one flag.
  bool up;
  QString Name(const char* pattern) const { return Fill(pattern, up ? "U" : "D"); }
  QString MenuName(const char* pattern) const { return Fill(pattern, up ? "Up" : "Down"); }
  QString Text(const char* upper, const char* lower) const { return U8(up ? upper : lower); }

  // Replaces every '#' in the pattern with part. For example, Name("SpeedButton#Open") gives
  // "SpeedButtonUOpen" for the upper pane, and MenuName("Panel#L") gives "PanelDownL" for the
  // lower. A pattern without '#' comes back unchanged.
  static QString Fill(const char* pattern, const char* part) {
    QString name = QString::fromLatin1(pattern);
    name.replace(QLatin1Char('#'), QString::fromLatin1(part));
    return name;
  }
};

// The 16x16 icon sits inside a fixed-size button. With NoFocus, clicking it leaves keyboard focus
// where it was, on the tree or the table. An empty hint sets no tool tip at all.
QToolButton* NewButton(QWidget* parent, const QString& name, buttonimage::Kind image, const QString& hint, QSize size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(ButtonImage(image));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(size);
  button->setFocusPolicy(Qt::NoFocus);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// The action is a Qt child of owner, so it lives as long as that object. With a null menu it is
// only created and named, not added anywhere.
QAction* NewAction(QObject* owner, QMenu* menu, const QString& name, const QString& caption) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(name);
  if (menu) menu->addAction(action);
  return action;
}

// Builds a 24-pixel column of 24x24 picture buttons and fills the six button fields of w. btnAll
// is checkable because it holds the display-all state rather than firing once.
QWidget* BuildButtonColumn(const Side& side, PaneControls& w) {
  using namespace buttonimage;
  auto* column = new QWidget;
  column->setObjectName(side.Name("PanelButtons#"));
  column->setFixedWidth(24);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const QSize size(24, 24);
  w.btnOpen =
      NewButton(column, side.Name("SpeedButton#Open"), kOpen, U8("リストファイルを作成または読み込みます"), size);
  w.btnSave = NewButton(column, side.Name("SpeedButton#Save"), kSave, U8("リストファイルを保存します"), size);
  w.btnAll = NewButton(column, side.Name("SpeedButton#All"), kAll, U8("全ファイルを表示します"), size);
  w.btnAll->setCheckable(true);
  w.btnCompare =
      NewButton(column, side.Name("SpeedButton#Cmp"), kCompare, U8("上下で選択されているリストを比較します"), size);
  w.btnDup3 = NewButton(column, side.Name("SpeedButton#Double3"), kDup3,
                        U8("重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます"), size);
  w.btnDup2 = NewButton(column, side.Name("SpeedButton#Double2"), kDup2,
                        U8("重複ファイル（サイズ＋ＣＲＣが一致）を見つけます"), size);
  // What a screen reader says of the picture buttons; the hint is the description.
  const std::pair<QToolButton*, const char*> spoken[] = {{w.btnOpen, "開く"},
                                                         {w.btnSave, "保存"},
                                                         {w.btnAll, "全ファイル表示"},
                                                         {w.btnCompare, "比較"},
                                                         {w.btnDup3, "重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ）"},
                                                         {w.btnDup2, "重複ファイル検索（サイズ＋ＣＲＣ）"}};
  // This must run after every NewButton above, because it copies each button's tool tip into its
  // accessible description.
  for (const auto& [button, text] : spoken) {
    button->setAccessibleName(U8(text));
    button->setAccessibleDescription(button->toolTip());
  }
  // From top to bottom: open and save, a 6-pixel gap, display-all, a gap, then compare and the two
  // duplicate searches. The final stretch keeps them packed at the top.
  layout->addWidget(w.btnOpen);
  layout->addWidget(w.btnSave);
  layout->addSpacing(6);
  layout->addWidget(w.btnAll);
  layout->addSpacing(6);
  layout->addWidget(w.btnCompare);
  layout->addWidget(w.btnDup3);
  layout->addWidget(w.btnDup2);
  layout->addStretch(1);
  return column;
}

// Builds a 28-pixel header holding the list-name and read-from labels, above the folder tree. The
// tree gets stretch 1, so it takes all the remaining height.
QWidget* BuildTreePart(const Side& side, PaneControls& w) {
  auto* part = new QWidget;
  part->setObjectName(side.Name("PanelTree#"));
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QWidget(part);
  header->setFixedHeight(28);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(2, 0, 2, 0);
  headerLayout->setSpacing(0);
  // Underlined below its underscores, which the font's underline would hide.
  w.lblListName = new UnderlinedLabel(U8("リスト名："), header);
  w.lblListName->setObjectName(side.Name("Label#ListName"));
  // A long path loses its middle, never its file name.
  w.lblReadFrom = new ElidedLabel(header);
  w.lblReadFrom->setText(U8("読込元："));
  w.lblReadFrom->setObjectName(side.Name("Label#ReadFrom"));
  // An Ignored horizontal policy with a minimum width of 1 lets these labels shrink to whatever
  // width the splitter leaves, so a long name never widens the left part. The fixed vertical
  // policy keeps the header's height.
  for (QLabel* label : {w.lblListName, w.lblReadFrom}) {
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    headerLayout->addWidget(label);
  }
  layout->addWidget(header);
  w.treeView = new QTreeView(part);
  w.treeView->setObjectName(side.Name("TreeView#"));
  layout->addWidget(w.treeView, 1);
  return part;
}

// Builds the right-hand side: a 19-pixel header row above the file table. Its object name uses
// MenuName ("PanelUpR" / "PanelDownR"), unlike the widgets inside it, which use Name.
QWidget* BuildFilePart(const Side& side, PaneControls& w) {
  using namespace buttonimage;
  auto* part = new QWidget;
  part->setObjectName(side.MenuName("Panel#R"));
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* header = new QWidget(part);
  header->setFixedHeight(19);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The comparison text can be longer than the label; it is elided, never
  // cut through a character.
  auto* cmpLabel = new ElidedLabel(header);
  cmpLabel->SetElideMode(Qt::ElideRight);
  w.lblCmp = cmpLabel;
  w.lblCmp->setObjectName(side.Name("Label#Cmp"));
  w.lblCmp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // As narrow as the counts, never narrower (ElidedLabel's minimum).
  w.lblCmp->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  QFont big = w.lblCmp->font();
  big.setPixelSize(15);
  w.lblCmp->setFont(big);
  // The count starts as "0/0". Its fixed 95-pixel width means that only the comparison label
  // (stretch 1) grows or shrinks with the row.
  w.lblFileNum = new QLabel(QStringLiteral("0/0"), header);
  w.lblFileNum->setObjectName(side.Name("Label#FileNum"));
  w.lblFileNum->setAlignment(Qt::AlignCenter);
  w.lblFileNum->setFixedWidth(95);
  const QSize size(22, 19);
  w.btnFirst = NewButton(header, side.Name("SpeedButton#LL"), kFirst, QString(), size);
  w.btnPrev = NewButton(header, side.Name("SpeedButton#L"), kPrev, QString(), size);
  w.btnNext = NewButton(header, side.Name("SpeedButton#R"), kNext, QString(), size);
  w.btnLast = NewButton(header, side.Name("SpeedButton#RR"), kLast, QString(), size);
  // These buttons have no hint, so unlike the button column they get only a spoken name and no
  // description.
  w.btnFirst->setAccessibleName(U8("最初のページ"));
  w.btnPrev->setAccessibleName(U8("前のページ"));
  w.btnNext->setAccessibleName(U8("次のページ"));
  w.btnLast->setAccessibleName(U8("最後のページ"));
  row->addWidget(w.lblCmp, 1);
  row->addWidget(w.lblFileNum);
  // From left to right: comparison label, count, then first, previous, next and last.
  for (QToolButton* button : {w.btnFirst, w.btnPrev, w.btnNext, w.btnLast}) row->addWidget(button);
  layout->addWidget(header);
  w.listView = new QTreeView(part);
  w.listView->setObjectName(side.Name("ListView#"));
  layout->addWidget(w.listView, 1);
  return part;
}

// Creates w.panel, the root under which every other control of the pane ends up. Its layout holds
// a single horizontal splitter, named Splitter2 for the upper pane and Splitter3 for the lower,
// with panelL on the left and panelR on the right.
void BuildHalf(const Side& side, PaneControls& w) {
  w.panel = new QWidget;
  w.panel->setObjectName(side.MenuName("Panel#"));
  auto* layout = new QHBoxLayout(w.panel);
  layout->setContentsMargins(0, 0, 0, 0);
  w.splitter = new QSplitter(Qt::Horizontal, w.panel);
  w.splitter->setObjectName(side.up ? QStringLiteral("Splitter2") : QStringLiteral("Splitter3"));
  w.splitter->setHandleWidth(3);
  // With children that cannot collapse, dragging the 3-pixel handle can never shrink either side
  // to nothing.
  w.splitter->setChildrenCollapsible(false);
  layout->addWidget(w.splitter);

  w.panelL = new QWidget;
  w.panelL->setObjectName(side.MenuName("Panel#L"));
  auto* left = new QHBoxLayout(w.panelL);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(1);
  // The button column has no stretch and the tree part has stretch 1, so any extra width given to
  // panelL goes to the tree.
  left->addWidget(BuildButtonColumn(side, w));
  left->addWidget(BuildTreePart(side, w), 1);

  w.panelR = BuildFilePart(side, w);
  w.splitter->addWidget(w.panelL);
  w.splitter->addWidget(w.panelR);
  // Stretch factors 0 and 1: when the window is resized, the change in width goes to the file
  // part, while the left part keeps its width.
  w.splitter->setStretchFactor(0, 0);
  w.splitter->setStretchFactor(1, 1);
}

// Requires a.panel from BuildHalf, which parents both menus and owns their actions. Only the tree
// menu's move item differs between the sides: its caption names the other pane.
void BuildPopups(const Side& side, PaneControls& a) {
  a.popupList = new QMenu(a.panel);
  a.popupList->setObjectName(side.MenuName("PopupMenu#List"));
  a.miCopyRel = NewAction(a.panel, a.popupList, side.MenuName("PopupMenu#ListCopyRel"), U8("コピー（相対パス）"));
  a.miCopyAbs = NewAction(a.panel, a.popupList, side.MenuName("PopupMenu#ListCopyAbs"), U8("コピー（絶対パス）"));
  a.miJumpTo = NewAction(a.panel, a.popupList, side.MenuName("PopupMenu#ListJumpTo"), U8("別の重複ファイルにとぶ"));
  a.popupList->addSeparator();
  a.miListTrash = NewAction(a.panel, a.popupList, side.MenuName("PopupMenu#ListTrash"), U8("ごみ箱へ移動"));
  a.miListLink = NewAction(a.panel, a.popupList, side.MenuName("PopupMenu#ListLink"), U8("ハードリンクに置き換え"));

  a.popupTree = new QMenu(a.panel);
  a.popupTree->setObjectName(side.MenuName("PopupMenu#Tree"));
  a.miProperty = NewAction(a.panel, a.popupTree, side.MenuName("PopupMenu#Property"), U8("プロパティ"));
  a.popupTree->addSeparator();
  a.miTreeSave = NewAction(a.panel, a.popupTree, side.MenuName("PopupMenu#TreeSave"), U8("ファイルに保存"));
  a.miTreeMove = NewAction(a.panel, a.popupTree, side.MenuName("PopupMenu#TreeMove"),
                           side.Text("ツリーを下の窓に移動", "ツリーを上の窓に移動"));
  a.miTreeRename = NewAction(a.panel, a.popupTree, side.MenuName("PopupMenu#TreeRename"), U8("名前を変更"));
  a.miTreeDelete = NewAction(a.panel, a.popupTree, side.MenuName("PopupMenu#TreeDelete"), U8("削除"));
}

// Creates the pane's main-menu actions with a null menu, so none of them is placed in a menu here.
// Each caption carries its own pane's marker, (上) or (下).
void BuildMenuItems(const Side& side, PaneControls& a) {
  QWidget* owner = a.panel;
  a.miOpen = NewAction(owner, nullptr, side.MenuName("Menu#Open"),
                       side.Text("リストファイル作成・読み込み（上）", "リストファイル作成・読み込み（下）"));
  a.miSave = NewAction(owner, nullptr, side.MenuName("Menu#Save"),
                       side.Text("リストファイル保存（上）", "リストファイル保存（下）"));
  a.miSaveEx = NewAction(owner, nullptr, side.MenuName("Menu#SaveEx"),
                         side.Text("比較結果も保存（上／テスト版）", "比較結果も保存（下／テスト版）"));
  // This item starts hidden.
  a.miSaveEx->setVisible(false);
  a.miMoveTree = NewAction(owner, nullptr, side.MenuName("Menu#MoveTree"),
                           side.Text("現在のツリーを下の窓に移動（上）", "現在のツリーを上の窓に移動（下）"));
  a.miDisplayAll = NewAction(owner, nullptr, side.MenuName("Menu#DisplayAll"),
                             side.Text("全ファイルを表示する（上）", "全ファイルを表示する（下）"));
  // Checkable like btnAll, so it can show the same display-all state.
  a.miDisplayAll->setCheckable(true);
  a.miFind3 = NewAction(owner, nullptr, side.MenuName("Menu#Find3"),
                        side.Text("重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）",
                                  "重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）"));
  a.miFind2 =
      NewAction(owner, nullptr, side.MenuName("Menu#Find2"),
                side.Text("重複ファイル検索（サイズ＋ＣＲＣ一致／上）", "重複ファイル検索（サイズ＋ＣＲＣ一致／下）"));
  a.miTrash = NewAction(owner, nullptr, side.MenuName("Menu#Trash"),
                        side.Text("重複ファイルをごみ箱へ移動（上）", "重複ファイルをごみ箱へ移動（下）"));
  a.miLink =
      NewAction(owner, nullptr, side.MenuName("Menu#Link"),
                side.Text("重複ファイルをハードリンクに置き換え（上）", "重複ファイルをハードリンクに置き換え（下）"));
}

}  // namespace

// BuildHalf must come first, because BuildPopups and BuildMenuItems use c.panel as parent and
// owner. The side is the upper one only for kUp; any other value gets the lower side's names.
void BuildPaneControls(PaneId pane, PaneControls& c) {
  const Side side{pane == PaneId::kUp};
  BuildHalf(side, c);
  BuildPopups(side, c);
  BuildMenuItems(side, c);
}
