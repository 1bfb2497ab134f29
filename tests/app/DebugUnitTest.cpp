// The status viewer over the real main window, collection, panes and lists.
#include "DebugUnit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include <gtest/gtest.h>

#include "AppForms.h"
#include "TreeListView.h"
#include "DisplayMyLF.h"
#include "MainUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "TempTree.h"
#include "UiSeam.h"

// GoogleTest uses this overload when a QString comparison fails, so the message shows the text in
// quotes instead of raw object bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
// Resolves symbolic links and relative parts so that paths compare equal to what Qt and the viewer
// report; canonicalFilePath gives an empty string for a path that does not exist.
QString Canon(const std::string& path) {
  return QFileInfo(Q(path)).canonicalFilePath();
}

// The separator line that the viewer puts between the groups of fields in a list node's text.
const QString kRule = QStringLiteral("-------------------------------");

// Each test gets a temporary tree holding data/one.txt, data/sub/two.txt and an empty lists
// folder, makes its root the current directory, and builds the real main window whose dialogs hold
// the status viewer.
class DebugUnitTest : public testing::Test {
 protected:
  static constexpr PaneId kUp = PaneId::kUp;
  static constexpr PaneId kDown = PaneId::kDown;

  void SetUp() override {
    // Saved before anything changes the directory, so TearDown can restore the process's current
    // directory for the next test.
    saved = QDir::currentPath();
    tree.CreateFile("data/one.txt", "first file");
    tree.CreateFile("data/sub/two.txt", "second file");
    tree.CreateDir("lists");
    // The directory is set before CreateForms, so the working directory that the "Quorv" node
    // reports is the tree root.
    ASSERT_TRUE(QDir::setCurrent(Canon(tree.Root())));
    main = CreateForms();
    viewer = main->Dialogs().formDebug;
    ASSERT_NE(viewer, nullptr);
  }
  void TearDown() override {
    // The window goes first, then the directory is restored; the tree member is removed later by
    // its destructor, after TearDown.
    main.reset();
    QDir::setCurrent(saved);
  }

  // The result of the collection's operation start starts (the test hook
  // waits for its end).
  Rc Ended(const std::function<void()>& start) {
    // Starts as a failure code, so a start that never emits done is reported as kBadArgument
    // rather than kOk.
    Rc code = Rc::kBadArgument;
    // Connected before start runs, because the hook makes start return only after the operation
    // ends and done has fired; the disconnect stops later signals from writing to the local code
    // once this function has returned.
    const auto connection = QObject::connect(main->Collection(), &DisplayMyLF::done,
                                             [&](const OperationResult& result) { code = result.code; });
    start();
    QObject::disconnect(connection);
    return code;
  }

  // Makes a list from a folder of the tree (relative path) in the pane.
  void Make(PaneId pane, const std::string& rel, const std::string& name) {
    // The canonical folder is turned into the program's own path form and a backslash is appended,
    // the form the collection is given for a folder to read.
    const std::string folder = QtText::FromNativePath(Canon(tree.Path(rel))) + "\\";
    // ASSERT_EQ in a void helper returns only from Make; the calling test keeps running with the
    // list missing.
    ASSERT_EQ(Ended([&] { main->Collection()->MakeListFromFolder(pane, folder, name); }), Rc::kOk);
  }

  // The node texts below "DisplayMyLF".
  QStringList Children() const {
    QStringList out;
    // Only the direct children of nodeDisplayMyLF, in their order in the tree.
    for (int i = 0; i < viewer->nodeDisplayMyLF->childCount(); ++i) out << viewer->nodeDisplayMyLF->child(i)->text(0);
    return out;
  }

  // Selects the node with this text the way a person does, and returns the
  // text box's content.
  QString Select(const QString& text) {
    // MatchRecursive searches every level of the tree; the text must match exactly one node,
    // otherwise the test fails and an empty string comes back.
    const QList<QTreeWidgetItem*> found = viewer->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    if (found.size() != 1) return {};
    // The item is scrolled into view first, because a click at a rectangle outside the viewport
    // would select nothing.
    viewer->TreeView1->scrollToItem(found.front());
    // A real mouse click, so the viewer's own selection handling fills Memo, which is then read
    // back.
    QTest::mouseClick(viewer->TreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      viewer->TreeView1->visualItemRect(found.front()).center());
    return viewer->Memo->toPlainText();
  }

  // Shows the viewer through the Help menu; script runs while it is shown.
  void ShowThroughMenu(const std::function<void()>& script) {
    // The hook replaces the modal loop: the viewer is shown without blocking, the script runs
    // while it is exposed, then it is hidden and Accepted returned. script is captured by value
    // because the stored function lives on in hook after this call returns.
    hook.onModal = [this, script](QDialog*) {
      viewer->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer));
      script();
      viewer->hide();
      return int(QDialog::Accepted);
    };
    // Triggers the real Help-menu action, found by its object name, so the whole path from menu to
    // viewer is used.
    main->findChild<QAction*>(QStringLiteral("MenuShowStatus"))->trigger();
  }

  TempTree tree;
  UiSeam::TestHook hook;
  QString saved;
  std::unique_ptr<TFormMain> main;
  // A plain pointer taken from main's dialogs; it must not be used after main is reset in
  // TearDown.
  TFormDebug* viewer = nullptr;
};

// With no list loaded, the window properties of the text box are fixed, and while shown only the
// two pane nodes sit below "DisplayMyLF".
TEST_F(DebugUnitTest, NoListLoaded) {
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("ShowStatus"));
  EXPECT_TRUE(viewer->Memo->isReadOnly());
  EXPECT_EQ(viewer->Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  bool shown = false;
  ShowThroughMenu([&] {
    shown = true;
    EXPECT_EQ(Children(), (QStringList{QStringLiteral("TreeListViewUp"), QStringLiteral("TreeListViewDown")}));
    // Each node's text is key, tab and value lines joined by newlines; with no list loaded the
    // counts are 0 and 50.
    EXPECT_EQ(Select(QStringLiteral("DisplayMyLF")), QStringLiteral("lfNowN:\t0\nlfDatN:\t50"));
    EXPECT_EQ(Select(QStringLiteral("Quorv")),
              QStringLiteral("workingDir:\t") + Canon(tree.Root()) + QStringLiteral("\nformLocked:\t0"));
  });
  EXPECT_TRUE(shown);
  // Hiding removes the nodes below "DisplayMyLF" again.
  EXPECT_TRUE(Children().isEmpty());
}

// Only the up pane holds a list, yet the down pane still reports all eight keys in the same order,
// with "none" as its current list.
TEST_F(DebugUnitTest, PaneWithoutCurrentList) {
  Make(kUp, "data", "made");
  ShowThroughMenu([&] {
    const QStringList down = Select(QStringLiteral("TreeListViewDown")).split(QLatin1Char('\n'));
    const QStringList keys = {QStringLiteral("workingDirSD"), QStringLiteral("currentLF"), QStringLiteral("lvFldON"),
                              QStringLiteral("lvMaxRow"),     QStringLiteral("lfStart"),   QStringLiteral("lfNowStart"),
                              QStringLiteral("lfNowEnd"),     QStringLiteral("lfEnd")};
    ASSERT_EQ(down.size(), keys.size());
    // Only the key and tab at each position are checked here; the values are compared just for the
    // lines below.
    for (qsizetype i = 0; i < keys.size(); ++i) EXPECT_TRUE(down[i].startsWith(keys[i] + QLatin1String(":\t"))) << i;
    EXPECT_EQ(down[1], QStringLiteral("currentLF:\tnone"));
    EXPECT_EQ(down[3], QStringLiteral("lvMaxRow:\t500"));
    const QStringList up = Select(QStringLiteral("TreeListViewUp")).split(QLatin1Char('\n'));
    ASSERT_EQ(up.size(), keys.size());
    // The up pane's current list is the one in slot 0, the list made above.
    EXPECT_EQ(up[1], QStringLiteral("currentLF:\t0"));
  });
}

// One list made from a folder in the up pane, written to saved.lft, then read back into the down
// pane, so both kinds of list show up as nodes.
TEST_F(DebugUnitTest, ListsMadeFromAFolderAndReadFromAFile) {
  Make(kUp, "data", "made");
  const std::string file = Canon(tree.Path("lists")).toStdString() + "/saved.lft";
  ASSERT_EQ(main->Pane(kUp)->currentLF->WriteList(QtText::FromNativePath(Q(file)), 2, 1), Rc::kOk);
  ASSERT_EQ(Ended([&] {
              main->Collection()->OpenListFile(kDown, QtText::FromNativePath(Q(file)), "saved", OpenKind::kListTable);
            }),
            Rc::kOk);
  // Canonical folder with a trailing slash, the form in which the viewer shows a folder list's
  // CurDir and source.
  const QString folder = Canon(tree.Path("data")) + QLatin1Char('/');

  ShowThroughMenu([&] {
    EXPECT_EQ(Children(), (QStringList{QStringLiteral("TreeListViewUp"), QStringLiteral("TreeListViewDown"),
                                       QStringLiteral("MyListFile0"), QStringLiteral("MyListFile1")}));
    EXPECT_EQ(Select(QStringLiteral("DisplayMyLF")),
              QStringLiteral("lfNowN:\t2\nlfDatN:\t50\nmylf_0:\tmade\nmylf_1:\tsaved"));
    struct Case {
      const char* node;
      QString name;
      int index;
      int state;
      QString curDir;
      QString readFrom;
    };
    const Case cases[] = {
        {"MyListFile0", QStringLiteral("made"), 0, 2, folder, folder},
        // A list file keeps no base folder.
        {"MyListFile1", QStringLiteral("saved"), 1, 1, QString(), Q(file)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.node);
      const QStringList lines = Select(QString::fromUtf8(c.node)).split(QLatin1Char('\n'));
      // Fifteen lines: six about the list, a rule, four about comparison, a rule and three about
      // its tree; lines whose value does not follow from this setup are checked only by their key.
      ASSERT_EQ(lines.size(), 15);
      EXPECT_EQ(lines[0], QStringLiteral("LFName:\t") + c.name);
      EXPECT_EQ(lines[1], QStringLiteral("Index:\t%1").arg(c.index));
      EXPECT_EQ(lines[2], QStringLiteral("NowN:\t2"));
      EXPECT_EQ(lines[3], QStringLiteral("CurDir:\t") + c.curDir);
      EXPECT_EQ(lines[4], QStringLiteral("LFState:\t%1").arg(c.state));
      EXPECT_EQ(lines[5], QStringLiteral("LFReadFrom:\t") + c.readFrom);
      EXPECT_EQ(lines[6], kRule);
      EXPECT_EQ(lines[7], QStringLiteral("Compared:\t0"));
      EXPECT_EQ(lines[8], QStringLiteral("LFNameCompared:\t"));
      EXPECT_TRUE(lines[9].startsWith(QStringLiteral("ComparedIndex:\t")));
      EXPECT_TRUE(lines[10].startsWith(QStringLiteral("CmpSameNum:\t")));
      EXPECT_EQ(lines[11], kRule);
      EXPECT_TRUE(lines[12].startsWith(QStringLiteral("modified:\t")));
      EXPECT_TRUE(lines[13].startsWith(QStringLiteral("maxTreeNode:\t")));
      EXPECT_TRUE(lines[14].startsWith(QStringLiteral("compareNodeLevel:\t")));
    }
    // A node of no known kind leaves the text box as it was.
    const QString before = viewer->Memo->toPlainText();
    // NodeText matches names case-sensitively ("quorv" is not "Quorv") and gives a null string for
    // a slot with no list, such as 7 here.
    EXPECT_TRUE(viewer->NodeText(QStringLiteral("quorv")).isNull());
    EXPECT_TRUE(viewer->NodeText(QStringLiteral("MyListFile7")).isNull());
    EXPECT_EQ(viewer->Memo->toPlainText(), before);
  });
}

// Three lists (one up, two down) are made; deleting the up pane's list moves the remaining two
// into slots 0 and 1.
TEST_F(DebugUnitTest, SlotsAreRenumberedAfterADelete) {
  Make(kUp, "data", "first");
  Make(kDown, "data/sub", "second");
  Make(kDown, "data", "third");
  // Two pane nodes plus one node per list: 2 + 3 = 5.
  ShowThroughMenu([&] { EXPECT_EQ(Children().size(), 5); });

  ASSERT_EQ(main->Collection()->DeleteList(kUp), Rc::kOk);
  ShowThroughMenu([&] {
    EXPECT_EQ(Children(), (QStringList{QStringLiteral("TreeListViewUp"), QStringLiteral("TreeListViewDown"),
                                       QStringLiteral("MyListFile0"), QStringLiteral("MyListFile1")}));
    EXPECT_EQ(Select(QStringLiteral("DisplayMyLF")),
              QStringLiteral("lfNowN:\t2\nlfDatN:\t50\nmylf_0:\tsecond\nmylf_1:\tthird"));
    const QStringList first = Select(QStringLiteral("MyListFile0")).split(QLatin1Char('\n'));
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(first[0], QStringLiteral("LFName:\tsecond"));
    // The slot changes; the list's own number, by which a comparison
    // remembers its partner, does not.
    EXPECT_EQ(first[1], QStringLiteral("Index:\t1"));
    // value(1) gives an empty string instead of failing if fewer lines come back; after the delete
    // the up pane has no current list.
    EXPECT_EQ(Select(QStringLiteral("TreeListViewUp")).split(QLatin1Char('\n')).value(1),
              QStringLiteral("currentLF:\tnone"));
  });
}

}  // namespace
