#include "OpenUnit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include "UiSeam.h"

namespace {

struct FilterEntry {
  const char* description;
  const char* mask;
};

constexpr FilterEntry kFilters[] = {
    {"リストテーブル(*.lft)", "*.lft"},
    {"旧リストファイル(*.lf)", "*.lf"},
    {"自動判別(*.*)", "*.*"},
};

// "*.*" means every file, also one without a dot in its name.
QStringList NameFilters(const QString& mask) {
  if (mask == QStringLiteral("*.*")) return {QStringLiteral("*")};
  return {mask};
}

QString CleanDir(const QString& dir) {
  return QDir::cleanPath(QDir(dir).absolutePath());
}

}  // namespace

TFormOpen::TFormOpen(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  resize(557, 466);
  BuildLayout();
  mask = QString::fromUtf8(kFilters[0].mask);
  FillVolumes();
  directory = CleanDir(QDir::currentPath());
  FillDirectories();
  FillFiles();
  SelectVolumeOf(directory);
  LabelSelection->setText(QStringLiteral("現在のフォルダ\n") + directory);
}

void TFormOpen::BuildLayout() {
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setFixedWidth(176);
  LabelSelection = new QLabel(this);
  LabelSelection->setObjectName(QStringLiteral("LabelSelection"));
  LabelSelection->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LabelSelection->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
  for (const auto& f : kFilters) FilterComboBox->addItem(QString::fromUtf8(f.description));
  BtnFile = new QPushButton(QStringLiteral("リストファイル"));
  BtnFile->setObjectName(QStringLiteral("BtnFile"));
  BtnFile->setToolTip(QStringLiteral("リストファイルを選択します"));
  BtnFld = new QPushButton(QStringLiteral("フォルダ"));
  BtnFld->setObjectName(QStringLiteral("BtnFld"));
  BtnFld->setToolTip(QStringLiteral("現在のフォルダを読み込み、リストファイルを作成します"));
  BtnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("キャンセル"));
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnCancel->setToolTip(QStringLiteral("選択を中止します"));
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
  Splitter1->setCollapsible(2, false);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(Splitter1, 1);

  connect(BtnFile, &QPushButton::clicked, this, [this] { done(ResultFile); });
  connect(BtnFld, &QPushButton::clicked, this, [this] { done(ResultFolder); });
  connect(BtnCancel, &QPushButton::clicked, this, &TFormOpen::reject);
  connect(DirectoryListBox, &QListWidget::itemClicked, this, &TFormOpen::DirectoryClicked);
  connect(DirectoryListBox, &QListWidget::itemActivated, this, &TFormOpen::DirectoryClicked);
  connect(DriveComboBox1, &QComboBox::activated, this, &TFormOpen::VolumeChosen);
  connect(FilterComboBox, &QComboBox::currentIndexChanged, this, &TFormOpen::FilterChosen);
}

// The activation and hiding steps run here rather than in show and hide
// events, so that they also hold when the dialog seam answers for a person.
int TFormOpen::ShowModal() {
  Activated();
  const int result = UiSeam::ExecModal(this);
  lastDir = directory;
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

QString TFormOpen::FileListDirectory() const {
  return directory;
}

QString TFormOpen::Directory() const {
  return directory;
}

bool TFormOpen::SetDirectory(const QString& dir) {
  if (dir.isEmpty()) return false;
  const QString clean = CleanDir(dir);
  const QFileInfo info(clean);
  if (!info.isDir() || !QDir::setCurrent(clean)) return false;
  directory = clean;
  FillDirectories();
  FillFiles();
  SelectVolumeOf(directory);
  LabelSelection->setText(QStringLiteral("現在のフォルダ\n") + directory);
  return true;
}

void TFormOpen::Activated() {
  if (lastDir.isEmpty()) firstDir = lastDir = directory;
  if (SetDirectory(lastDir)) return;
  if (SetDirectory(firstDir)) return;
  UiSeam::ShowMessage(QStringLiteral("おそらくフォルダが削除された為、エラーがおきています。") +
                      QStringLiteral("\nバグレポートをして下さい"));
}

void TFormOpen::FillVolumes() {
  DriveComboBox1->clear();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    QString text = root;
    const QString name = volume.displayName();
    if (!name.isEmpty() && name != root) text += QStringLiteral("  [") + name + QStringLiteral("]");
    DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), text, root);
  }
}

// Shows the volume that holds dir: the one with the longest matching root.
void TFormOpen::SelectVolumeOf(const QString& dir) {
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < DriveComboBox1->count(); ++i) {
    const QString root = DriveComboBox1->itemData(i).toString();
    const bool inside = dir == root || root == QStringLiteral("/") || dir.startsWith(root + QLatin1Char('/'));
    if (inside && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  DriveComboBox1->setCurrentIndex(best);
}

void TFormOpen::FillDirectories() {
  DirectoryListBox->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  if (directory != QStringLiteral("/")) {
    DirectoryListBox->addItem(
        new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent), QStringLiteral("..")));
  }
  const QDir dir(directory);
  const QStringList names =
      dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) DirectoryListBox->addItem(new QListWidgetItem(folderIcon, name));
}

void TFormOpen::FillFiles() {
  FileListBox->clear();
  // Regular files and links to them, hidden ones included; never FIFOs,
  // sockets or devices, which cannot be list files and may block when opened.
  QDir dir(directory);
  dir.setNameFilters(NameFilters(mask));
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const QString& name : names) FileListBox->addItem(new QListWidgetItem(fileIcon, name));
}

// One click enters the folder.
void TFormOpen::DirectoryClicked(QListWidgetItem* item) {
  if (!item) return;
  const QString target = item->text() == QStringLiteral("..") ? QDir(directory).absoluteFilePath(QStringLiteral(".."))
                                                              : QDir(directory).absoluteFilePath(item->text());
  // A folder that vanished or cannot be entered leaves the dialog where it
  // was; the lists are refreshed so that a vanished folder disappears.
  if (!SetDirectory(target) && !SetDirectory(directory)) {
    FillDirectories();
    FillFiles();
  }
}

void TFormOpen::VolumeChosen(int index) {
  const QString root = DriveComboBox1->itemData(index).toString();
  if (!SetDirectory(root)) SelectVolumeOf(directory);
}

void TFormOpen::FilterChosen(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kFilters))) return;
  mask = QString::fromUtf8(kFilters[index].mask);
  FillFiles();
}
