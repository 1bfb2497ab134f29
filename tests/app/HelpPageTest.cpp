// Where the help page is found.
#include "HelpPage.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "QtTestText.h"
#include "QtText.h"
#include "TempTree.h"

namespace {

// The page is first looked for in the current directory: before quorv.htm exists the found path
// lies outside the temporary root, and once it is created that file wins. Paths are compared in
// canonical form so links in the temporary root's path cannot make equal files compare unequal.
TEST(HelpPageTest, StartDirectoryComesFirst) {
  TempTree tree;
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(Q(tree.Root())));
  const QString elsewhere = FindHelpPage();
  EXPECT_FALSE(elsewhere.startsWith(Canon(tree.Root()) + QLatin1Char('/')));
  tree.CreateFile("quorv.htm", "<html></html>");
  EXPECT_EQ(QFileInfo(FindHelpPage()).canonicalFilePath(), Canon(tree.Path("quorv.htm")));
  // Puts the process back in its old directory so later tests do not resolve paths against this
  // tree.
  QDir::setCurrent(saved);
}

// The English window opens the English page, and the Japanese one where the
// English one is missing.
TEST(HelpPageTest, ThePageFollowsTheWindowsLanguage) {
  TempTree tree;
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(Q(tree.Root())));
  tree.CreateFile("quorv.htm", "<html></html>");
  QtText::SpeaksEnglish() = true;
  // English is switched on but no quorv-en.htm exists yet, so the plain page is the fallback.
  EXPECT_EQ(QFileInfo(FindHelpPage()).canonicalFilePath(), Canon(tree.Path("quorv.htm")));
  tree.CreateFile("quorv-en.htm", "<html></html>");
  EXPECT_EQ(QFileInfo(FindHelpPage()).canonicalFilePath(), Canon(tree.Path("quorv-en.htm")));
  // With English off, the plain page is chosen even though quorv-en.htm now exists.
  QtText::SpeaksEnglish() = false;
  EXPECT_EQ(QFileInfo(FindHelpPage()).canonicalFilePath(), Canon(tree.Path("quorv.htm")));
  QDir::setCurrent(saved);
}

}  // namespace
