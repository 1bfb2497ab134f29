#include "FileDialogTexts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

#include "QtText.h"

namespace {

// The columns of Qt's file list.
enum Column { kName = 0, kSize = 1, kType = 2, kTime = 3 };

// The file list as Qt's model gives it, with sizes, times and the folders'
// kind in the window's language.
class WindowLanguageFiles : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
      case kSize:
        if (!folder) return QLocale().formattedDataSize(files->size(source));
        break;
      case kType:
        if (folder) return QtText::U8("フォルダ");
        break;
      case kTime: {
        const QDateTime time = files->lastModified(source);
        if (time.isValid()) return QLocale().toString(time, QLocale::ShortFormat);
        break;
      }
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void SpeakWindowLanguage(QFileDialog& dialog) {
  dialog.setProxyModel(new WindowLanguageFiles(&dialog));
}
