/*
 * A picker that works on native byte paths, with a volume combo, a folder list, a multi-select
 * file list filtered by mask, and buttons that end the dialog with ResultFile, ResultFolder or
 * ResultCancel. nativeDir holds the current folder as exact bytes. SetNativeDirectory is the only
 * path that changes it: it also changes the process's working directory and refreshes both lists,
 * the volume choice and the label. Each list item shows a converted name but keeps the exact name
 * bytes under Qt::UserRole, which FileNativeName returns. ShowModal first returns to the
 * remembered folder and afterwards records where the dialog ended.
 */
#include "OpenUnit.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "CodePage.h"
#include "ElidedLabel.h"
#include "QtText.h"
#include "UiSeam.h"

namespace {

struct FilterEntry {
  const char* description;
  const char* mask;
};

// The order matches the filter combo's rows: FilterChosen indexes this table by combo index, and
// the first entry is the starting mask.
constexpr FilterEntry kFilters[] = {
    {"リストテーブル(*.lft)", "*.lft"},
    {"旧リストファイル(*.lf)", "*.lf"},
    {"自動判別(*.*)", "*.*"},
};

// "*.*" means every file, also one without a dot in its name; "*.lft"
// every name ending in ".lft", in any case.
bool MatchesMask(const std::string& name, const QString& mask) {
  if (mask == QStringLiteral("*.*")) return true;
  // mid(1) drops the leading '*', so "*.lft" gives the suffix ".lft", which is compared against
  // the last bytes of the name.
  const QByteArray suffix = mask.mid(1).toLatin1();
  // A name shorter than the suffix, such as "lft" (3 bytes) against ".lft" (4 bytes), cannot
  // match.
  if (name.size() < static_cast<size_t>(suffix.size())) return false;
  const char* tail = name.data() + name.size() - suffix.size();
  for (qsizetype i = 0; i < suffix.size(); ++i) {
    const auto a = static_cast<unsigned char>(tail[i]);
    const auto b = static_cast<unsigned char>(suffix[i]);
    // Only ASCII A-Z is folded, so "A.LFT" matches ".lft", while every other byte, including those
    // of multibyte names, must be equal exactly.
    if ((a >= 'A' && a <= 'Z' ? a + 32 : a) != (b >= 'A' && b <= 'Z' ? b + 32 : b)) return false;
  }
  return true;
}

// An absolute path without ".", ".." and doubled or trailing '/', worked on
// the bytes so that any name survives.
std::string CleanPath(const std::string& path, const std::string& base) {
  // A relative path is resolved against base, so base must itself be absolute.
  const std::string whole = !path.empty() && path[0] == '/' ? path : base + "/" + path;
  std::vector<std::string> parts;
  size_t start = 0;
  // The loop uses <= so that the segment after the last '/' is read; for example, "/a/./b/../c/"
  // leaves the parts a and c and gives "/a/c".
  while (start <= whole.size()) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    const std::string part = whole.substr(start, end - start);
    if (part == "..") {
      // A ".." at the root has nothing to pop and is dropped, so "/.." cleans to "/".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  // When every part cancels out, the result is the root "/" and not an empty string.
  return out.empty() ? std::string("/") : out;
}

std::string Join(const std::string& dir, const std::string& name) {
  // At the root this gives "/name" instead of "//name".
  return dir == "/" ? dir + name : dir + "/" + name;
}

QString ShownPath(const std::string& native) {
  return QtText::ToDisplayPath(CodePage::NativePathToInternal(native));
}

QString ShownName(const std::string& native) {
  return QtText::ToDisplay(CodePage::NativeToInternal(native));
}

QByteArray Bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

struct Entry {
  std::string name;  // exact bytes
  QString shown;
};

// The folders or the regular files (links followed, hidden ones included)
// of dir, sorted by their shown names ignoring case. FIFOs, sockets and
// devices never appear: they cannot be list files and may block when opened.
std::vector<Entry> ListEntries(const std::string& dir, bool folders, const QString& mask) {
  std::vector<Entry> entries;
  DIR* stream = opendir(dir.c_str());
  if (!stream) return entries;
  // The stream's descriptor lets fstatat resolve each name relative to dir without building full
  // paths.
  const int fd = dirfd(stream);
  while (const dirent* e = readdir(stream)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // Flag 0 follows symbolic links. An entry whose stat fails, such as a broken link or an
    // unreadable one, is skipped.
    if (fstatat(fd, e->d_name, &st, 0) != 0) continue;
    // Folders ignore the mask; a file must be a regular file and also match the mask.
    if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode) || !MatchesMask(name, mask)) continue;
    entries.push_back({name, ShownName(name)});
  }
  closedir(stream);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int c = a.shown.compare(b.shown, Qt::CaseInsensitive);
    // Equal shown names fall back to byte order, so two distinct names that convert to the same
    // text still sort in a fixed order.
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return entries;
}

}  // namespace

TFormOpen::TFormOpen(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  resize(557, 466);
  BuildLayout();
  mask = QString::fromUtf8(kFilters[0].mask);
  FillVolumes();
  // The dialog starts in the process's current directory, made absolute and cleaned.
  nativeDir = CleanPath(CurrentDirectory(), "/");
  FillDirectories();
  FillFiles();
  SelectVolumeOf(Directory());
  // The label has two lines: a heading and the shown path, which is also the tooltip in case the
  // elided text is cut.
  LabelSelection->setText(QtText::U8("現在のフォルダ\n") + Directory());
  LabelSelection->setToolTip(Directory());
}

void TFormOpen::BuildLayout() {
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setFixedWidth(176);
  LabelSelection = new ElidedLabel(this);
  LabelSelection->setObjectName(QStringLiteral("LabelSelection"));
  LabelSelection->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The minimum height fits two text lines, matching the two-line selection text.
  LabelSelection->setMinimumHeight(LabelSelection->fontMetrics().lineSpacing() * 2 + 4);
  auto* top = new QHBoxLayout;
  top->addWidget(DriveComboBox1, 0, Qt::AlignTop);
  top->addWidget(LabelSelection, 1);

  DirectoryListBox = new QListWidget;
  DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
  FileListBox = new QListWidget;
  FileListBox->setObjectName(QStringLiteral("FileListBox"));
  // Every click toggles one entry; there is no range selection.
  FileListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  for (QListWidget* list : {DirectoryListBox, FileListBox}) list->setIconSize(QSize(16, 16));
  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setHandleWidth(3);
  Splitter1->addWidget(DirectoryListBox);
  Splitter1->addWidget(FileListBox);
  Splitter1->setSizes({185, 242});

  FilterComboBox = new QComboBox;
  FilterComboBox->setObjectName(QStringLiteral("FilterComboBox"));
  for (const auto& f : kFilters) FilterComboBox->addItem(QtText::U8(f.description));
  BtnFile = new QPushButton(QtText::U8("リストファイル"));
  BtnFile->setObjectName(QStringLiteral("BtnFile"));
  BtnFile->setToolTip(QtText::U8("リストファイルを選択します"));
  BtnFld = new QPushButton(QtText::U8("フォルダ"));
  BtnFld->setObjectName(QStringLiteral("BtnFld"));
  BtnFld->setToolTip(QtText::U8("現在のフォルダを読み込み、リストファイルを作成します"));
  BtnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QtText::U8("キャンセル"));
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnCancel->setToolTip(QtText::U8("選択を中止します"));
  BtnFile->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  BtnFld->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  auto* column = new QVBoxLayout;
  column->addWidget(FilterComboBox);
  for (QPushButton* b : {BtnFile, BtnFld, BtnCancel}) {
    b->setMinimumSize(97, 25);
    b->setAutoDefault(false);
    column->addWidget(b, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
  auto* right = new QWidget;
  right->setFixedWidth(130);
  right->setLayout(column);
  Splitter1->addWidget(right);
  // Index 2 is the button column, which cannot be collapsed by dragging the splitter.
  Splitter1->setCollapsible(2, false);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(Splitter1, 1);

  // Both buttons end the dialog with a result code; the caller then reads the selection through
  // FileCount, IsFileSelected and FileNativeName.
  connect(BtnFile, &QPushButton::clicked, this, [this] { done(ResultFile); });
  connect(BtnFld, &QPushButton::clicked, this, [this] { done(ResultFolder); });
  // reject is overridden so that Escape and closing the window also yield ResultCancel rather than
  // QDialog's usual rejected code.
  connect(BtnCancel, &QPushButton::clicked, this, &TFormOpen::reject);
  connect(DirectoryListBox, &QListWidget::itemClicked, this, &TFormOpen::DirectoryClicked);
  // Activation by keyboard enters a folder just as a click does.
  connect(DirectoryListBox, &QListWidget::itemActivated, this, &TFormOpen::DirectoryClicked);
  connect(DriveComboBox1, &QComboBox::activated, this, &TFormOpen::VolumeChosen);
  connect(FilterComboBox, &QComboBox::currentIndexChanged, this, &TFormOpen::FilterChosen);
}

// The activation and hiding steps run here rather than in show and hide
// events, so that they also hold when the dialog seam answers for a person.
int TFormOpen::ShowModal() {
  Activated();
  const int result = UiSeam::ExecModal(this);
  // lastDir is recorded whatever the result, including a cancel, so the next ShowModal reopens the
  // folder the user left.
  lastDir = nativeDir;
  return result;
}

void TFormOpen::reject() {
  done(ResultCancel);
}

int TFormOpen::FileCount() const {
  return FileListBox->count();
}

bool TFormOpen::IsFileSelected(int i) const {
  const QListWidgetItem* item = FileListBox->item(i);
  return item && item->isSelected();
}

QString TFormOpen::FileText(int i) const {
  const QListWidgetItem* item = FileListBox->item(i);
  return item ? item->text() : QString();
}

std::string TFormOpen::FileNativeName(int i) const {
  const QListWidgetItem* item = FileListBox->item(i);
  if (!item) return {};
  const QByteArray name = item->data(Qt::UserRole).toByteArray();
  return std::string(name.constData(), static_cast<size_t>(name.size()));
}

QString TFormOpen::FileListDirectory() const {
  return Directory();
}

QString TFormOpen::Directory() const {
  return ShownPath(nativeDir);
}

QString TFormOpen::LastDir() const {
  // Before the first ShowModal, lastDir is empty and this returns an empty string.
  return lastDir.empty() ? QString() : ShownPath(lastDir);
}

QString TFormOpen::FirstDir() const {
  return firstDir.empty() ? QString() : ShownPath(firstDir);
}

bool TFormOpen::SetDirectory(const QString& dir) {
  // QFile::encodeName converts to the local file-name encoding before the byte-level path
  // handling.
  const QByteArray native = QFile::encodeName(dir);
  return SetNativeDirectory(std::string(native.constData(), static_cast<size_t>(native.size())));
}

bool TFormOpen::SetNativeDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  // A relative dir is resolved against the current folder, or against the process's directory
  // before one is set.
  const std::string clean = CleanPath(dir, nativeDir.empty() ? CurrentDirectory() : nativeDir);
  struct stat st {};
  // On any failure, nativeDir and both lists stay as they were. On success, the process's working
  // directory changes as well.
  if (stat(clean.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || chdir(clean.c_str()) != 0) return false;
  nativeDir = clean;
  FillDirectories();
  FillFiles();
  SelectVolumeOf(Directory());
  LabelSelection->setText(QtText::U8("現在のフォルダ\n") + Directory());
  LabelSelection->setToolTip(Directory());
  return true;
}

void TFormOpen::Activated() {
  // On the first activation, both firstDir and lastDir are set to the constructor's folder;
  // firstDir is set only here.
  if (lastDir.empty()) firstDir = lastDir = nativeDir;
  // The dialog tries the remembered folder first, then the first folder; if neither can be
  // entered, it shows an error message and stays where it is.
  if (SetNativeDirectory(lastDir)) return;
  if (SetNativeDirectory(firstDir)) return;
  UiSeam::ShowMessage(QtText::U8("おそらくフォルダが削除された為、エラーがおきています。") +
                      QtText::U8("\nバグレポートをして下さい"));
}

void TFormOpen::FillVolumes() {
  DriveComboBox1->clear();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    QString text = root;
    const QString name = volume.displayName();
    // The display name is appended in brackets only when it adds something beyond the root path.
    if (!name.isEmpty() && name != root) text += QStringLiteral("  [") + name + QStringLiteral("]");
    // The root path is stored as item data, and SelectVolumeOf and VolumeChosen read it back from
    // there.
    DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), text, root);
  }
}

// Shows the volume that holds dir: the one with the longest matching root.
void TFormOpen::SelectVolumeOf(const QString& dir) {
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < DriveComboBox1->count(); ++i) {
    const QString root = DriveComboBox1->itemData(i).toString();
    // Requiring the '/' after the root means "/mnt/ab" is not counted as inside "/mnt/a". For
    // "/home/x" with roots "/" and "/home", the longer "/home" wins.
    const bool inside = dir == root || root == QStringLiteral("/") || dir.startsWith(root + QLatin1Char('/'));
    if (inside && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  // When no root matches, best stays -1 and the combo shows no selection.
  DriveComboBox1->setCurrentIndex(best);
}

void TFormOpen::FillDirectories() {
  DirectoryListBox->clear();
  if (nativeDir != "/") {
    auto* up = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent), QStringLiteral(".."));
    // The ".." item carries ".." as its bytes, so Join gives "dir/.." and CleanPath resolves it to
    // the parent.
    up->setData(Qt::UserRole, QByteArray(".."));
    DirectoryListBox->addItem(up);
  }
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  for (const Entry& e : ListEntries(nativeDir, true, mask)) {
    auto* item = new QListWidgetItem(folderIcon, e.shown);
    item->setData(Qt::UserRole, Bytes(e.name));
    DirectoryListBox->addItem(item);
  }
}

void TFormOpen::FillFiles() {
  FileListBox->clear();
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const Entry& e : ListEntries(nativeDir, false, mask)) {
    auto* item = new QListWidgetItem(fileIcon, e.shown);
    item->setData(Qt::UserRole, Bytes(e.name));
    FileListBox->addItem(item);
  }
}

// One click enters the folder.
void TFormOpen::DirectoryClicked(QListWidgetItem* item) {
  if (!item) return;
  const QByteArray name = item->data(Qt::UserRole).toByteArray();
  const std::string target = Join(nativeDir, std::string(name.constData(), static_cast<size_t>(name.size())));
  // A folder that vanished or cannot be entered leaves the dialog where it
  // was; the lists are refreshed so that a vanished folder disappears.
  if (!SetNativeDirectory(target) && !SetNativeDirectory(nativeDir)) {
    // This runs only when the current folder itself can no longer be entered; the lists are
    // refilled from nativeDir directly.
    FillDirectories();
    FillFiles();
  }
}

void TFormOpen::VolumeChosen(int index) {
  const QString root = DriveComboBox1->itemData(index).toString();
  // If the volume's root cannot be entered, the combo goes back to the volume of the folder still
  // shown.
  if (!SetDirectory(root)) SelectVolumeOf(Directory());
}

void TFormOpen::FilterChosen(int index) {
  // This guards against index -1, which the combo reports when it is cleared, and against any
  // index beyond the table.
  if (index < 0 || index >= static_cast<int>(std::size(kFilters))) return;
  mask = QString::fromUtf8(kFilters[index].mask);
  // Only the file list is refilled, because folders never depend on the mask.
  FillFiles();
}
